#pragma once
// The library's work folder ("Pelmora\" in the user's temporary folder) and time stamps.
#include <string>

namespace pelmora {

// Path of the work folder, ending in "\". With `wipe` the folder is emptied first; without,
// it is only made sure to exist (another object of the library still uses its files).
// Throws WinError when the temporary folder is unknown or the folder cannot be created.
std::wstring GetWorkFolder(bool wipe);

// yyyyMMddHHmmss plus milliseconds, from the local clock.
std::wstring GetTimeStamp();

}  // namespace pelmora
