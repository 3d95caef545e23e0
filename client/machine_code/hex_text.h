#pragma once
// Upper-case hexadecimal digits written by our own code, so that every system writes them alike.
#include <cstdint>
#include <string>

namespace pelmora::traydesk {

// `value` in upper-case hexadecimal without leading zeros ("0" for zero), filled with leading
// zeros to at least `minimumDigits` digits.
std::string UpperHex(std::uint64_t value, int minimumDigits = 1);

}  // namespace pelmora::traydesk
