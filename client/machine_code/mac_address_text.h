#pragma once
// The hardware address of a network adapter and its text form.
#include <array>
#include <cstdint>
#include <string>

namespace pelmora::traydesk {

using MacAddress = std::array<std::uint8_t, 6>;

// The six bytes in order, each as two upper-case hexadecimal digits, joined by "-":
// "00-1A-2B-3C-4D-5E".
std::string MacAddressText(const MacAddress& address);

// The text of an adapter that gave no address: six zero bytes.
inline const char kNoMacAddressText[] = "00-00-00-00-00-00";

// False for the all-zero address that a failed or empty answer leaves behind.
bool IsUsableMacAddress(const MacAddress& address);

}  // namespace pelmora::traydesk
