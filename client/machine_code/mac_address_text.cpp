/*
 * Writes an address through UpperHex with at least two digits per byte, which keeps every text 17
 * characters long, and tells the all-zero address from the others.
 */
#include "client/machine_code/mac_address_text.h"

#include "client/machine_code/hex_text.h"

namespace pelmora::traydesk {

std::string MacAddressText(const MacAddress& address) {
    std::string text;
    for (std::uint8_t byte : address) {
        if (!text.empty()) text += '-';
        text += UpperHex(byte, 2);
    }
    return text;
}

bool IsUsableMacAddress(const MacAddress& address) {
    for (std::uint8_t byte : address)
        if (byte != 0) return true;
    return false;
}

}  // namespace pelmora::traydesk
