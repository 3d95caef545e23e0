#pragma once
// Time stamps that name files and folders.
#include <string>

namespace pelmora {

// Seventeen digits: yyyyMMddHHmmss and milliseconds.
std::wstring FormatTimeStamp(int year, int month, int day, int hour, int minute, int second, int millisecond);

}  // namespace pelmora
