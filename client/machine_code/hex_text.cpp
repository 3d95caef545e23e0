/*
 * Peels off four bits at a time from the low end, so digits and filling zeros are collected
 * backwards and turned round at the end.
 */
#include "client/machine_code/hex_text.h"

namespace pelmora::traydesk {

std::string UpperHex(std::uint64_t value, int minimumDigits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string reversed;
    do {
        reversed.push_back(kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(reversed.size()) < minimumDigits) reversed.push_back('0');
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace pelmora::traydesk
