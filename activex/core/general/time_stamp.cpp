/*
 * Joins the parts from year down to millisecond; the year goes in unpadded, so seventeen digits
 * need a four-digit year.
 */
#include "activex/core/general/time_stamp.h"

#include "activex/core/general/padded_number.h"

namespace pelmora {

std::wstring FormatTimeStamp(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto two = [](int value) { return PadNumber(value, 2, 0); };
    return std::to_wstring(year) + two(month) + two(day) + two(hour) + two(minute) + two(second) +
           PadNumber(millisecond, 3, 0);
}

}  // namespace pelmora
