#pragma once
// Which texts may be opened as the login address. The address comes from config.ini or from the
// user and goes to the embedded browser unescaped, so only a plain web address passes: an http or
// https scheme, a host, and no character that could end the address or change its meaning
// (blanks, controls, quotes, angle brackets, backslashes, invisible format characters).
#include <cstddef>
#include <string_view>

namespace pelmora::traydesk {

enum class AddressFault {
    kNone,
    kEmpty,
    kTooLong,    // more than kMaxLoginAddressLength characters
    kScheme,     // does not begin with "http://" or "https://" (letters in any case)
    kCharacter,  // a blank, control, quote, angle bracket, backslash or invisible format character
    kEscape,     // a "%" not followed by two hexadecimal digits
    kHost,       // no host, or a port that is not a number from 1 to 65535
};

// Room for the "&mac=" and the 32-character code within the 2083 characters that every
// browser accepts.
inline constexpr std::size_t kMaxLoginAddressLength = 2000;

AddressFault CheckLoginAddress(std::wstring_view address);

// The length of the web scheme the text begins with ("http://" or "https://", letters in any
// case); 0 when it begins with neither.
std::size_t WebSchemeLength(std::wstring_view text);

}  // namespace pelmora::traydesk
