/*
 * Derives the code by a chain of functions that keep no state: MakeMachineCode feeds the product's
 * 15-digit text to GroupHexText and thins the result with PickCharacters. Each step reads the
 * exact characters of the one before, so a single changed digit carries through to the hexadecimal
 * text. The static_asserts cover kMachineCodeRules alone; a caller passing other rules has to keep
 * them in range itself.
 */
#include "client/machine_code/machine_code.h"

#include <cstdint>
#include <stdexcept>

#include "client/machine_code/hex_text.h"
#include "client/machine_code/number_text.h"

namespace pelmora::traydesk {
namespace {

// The rules of this build keep the product finite and the groups within 32 bits.
static_assert(kMachineCodeRules.paddedLength > 17, "every address text must be filled");
static_assert(kMachineCodeRules.groupWidth >= 1 && kMachineCodeRules.groupWidth <= 4);
// Positions count from 1, so a start of 0 would index before the text, and a stride of 0 would
// never move the picking loop on.
static_assert(kMachineCodeRules.pickStart >= 1 && kMachineCodeRules.pickStride >= 1);
static_assert(kMachineCodeRules.tailCut >= 0);

// The decimal digits of an unsigned number, without leading zeros.
std::string DecimalDigits(unsigned value) {
    std::string reversed;
    do {
        reversed.push_back(static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return std::string(reversed.rbegin(), reversed.rend());
}

}  // namespace

double MachineCodeProduct(std::string_view addressText, const MachineCodeRules& rules) {
    std::string filled(addressText);
    if (static_cast<int>(filled.size()) < rules.paddedLength)
        filled.append(static_cast<std::size_t>(rules.paddedLength) - filled.size(), rules.filler);
    double product = 1;
    // The running product is rounded at each multiplication, so walking i in another order could
    // change its last digits and with them the code.
    for (int i = 1; i <= rules.paddedLength; ++i) {
        // Through unsigned char, since plain char may be signed and would turn byte 0xFF into -1.
        const unsigned code = static_cast<unsigned char>(filled[static_cast<std::size_t>(i) - 1]);
        product *= static_cast<double>(i) * code + rules.paddedLength;  // each term is an exact integer
    }
    return product;
}

std::string CodeGroupToHex(std::string_view group) {
    if (static_cast<int>(group.size()) > kMaxGroupWidth) throw std::length_error("code group too long");
    std::string joined;
    for (char c : group) joined += DecimalDigits(static_cast<unsigned char>(c));
    std::uint64_t number = 0;
    for (char digit : joined) number = number * 10 + static_cast<unsigned>(digit - '0');
    return UpperHex(number);
}

std::string GroupHexText(std::string_view decimalText, int groupWidth) {
    std::string hex;
    for (std::size_t j = 0; j < decimalText.size(); ++j)
        hex += CodeGroupToHex(decimalText.substr(j, static_cast<std::size_t>(groupWidth)));
    return hex;
}

std::string PickCharacters(std::string_view hexText, int start, int stride, int tailCut) {
    std::string picked;
    // Signed, so a cut longer than the text gives a negative end and no picks instead of wrapping
    // round.
    const long last = static_cast<long>(hexText.size()) - tailCut;  // 1-based position of the last one kept
    for (long position = start; position <= last; position += stride)
        picked += hexText[static_cast<std::size_t>(position) - 1];
    return picked;
}

// For "9.13744528333402E+88" the first group "9.13" joins to 57464951, in hexadecimal 36CD877,
// whose positions 3 and 6 give the first two characters of the code, "C7".
std::string MakeMachineCode(std::string_view addressText, const MachineCodeRules& rules) {
    const std::string decimal = GeneralNumberText(MachineCodeProduct(addressText, rules), 15);
    return PickCharacters(GroupHexText(decimal, rules.groupWidth), rules.pickStart, rules.pickStride, rules.tailCut);
}

}  // namespace pelmora::traydesk
