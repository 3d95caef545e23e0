// The MAC address text and the choice of the address that identifies the computer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/machine_code/adapter_choice.h"
#include "client/machine_code/hex_text.h"
#include "client/machine_code/mac_address_text.h"

namespace pelmora::traydesk {
namespace {

TEST(MacAddressText, TwoUpperCaseDigitsPerByteJoinedByDashes) {
    EXPECT_EQ(MacAddressText({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(MacAddressText({0x0A, 0x01, 0xFF, 0x10, 0x09, 0xF0}), "0A-01-FF-10-09-F0");  // 0A, never A
    // Empty braces zero all six bytes, so this is the address whose text must match the constant.
    EXPECT_EQ(MacAddressText({}), kNoMacAddressText);
    EXPECT_FALSE(IsUsableMacAddress({}));
    // Only the last byte is set, so the check has to look at all six.
    EXPECT_TRUE(IsUsableMacAddress({0, 0, 0, 0, 0, 1}));
}

// Zero still yields one digit, a minimum width only adds zeros in front, and the largest 64-bit
// value takes 16 digits.
TEST(UpperHex, NoLeadingZerosUnlessAsked) {
    EXPECT_EQ(UpperHex(0), "0");
    EXPECT_EQ(UpperHex(494650), "78C3A");
    EXPECT_EQ(UpperHex(0xA, 2), "0A");
    EXPECT_EQ(UpperHex(0xFFFFFFFFFFFFFFFFull), "FFFFFFFFFFFFFFFF");
}

AdapterEntry Adapter(AdapterKind kind, std::vector<std::uint8_t> address) { return {kind, std::move(address)}; }

// The skipped loopback and tunnel entries carry the otherwise usable ethernet address, so only
// their kind can rule them out. kOther is an accepted kind, so the entries of eight and of no
// bytes are turned down by their length alone.
TEST(AdapterChoice, FirstUsableSixByteAdapterThatIsNotLoopbackOrTunnel) {
    using K = AdapterKind;
    const std::vector<std::uint8_t> ethernet = {0x00, 0x15, 0x5D, 0x01, 0x02, 0x03};
    const std::vector<std::uint8_t> wireless = {0x3C, 0x22, 0xFB, 0x0A, 0x0B, 0x0C};
    struct Case {
        const char* name;
        std::vector<AdapterEntry> adapters;
        std::optional<MacAddress> expected;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"first wins",
         {Adapter(K::kEthernet, ethernet), Adapter(K::kWireless, wireless)},
         MacAddress{0x00, 0x15, 0x5D, 0x01, 0x02, 0x03}},
        {"loopback and tunnel skipped",
         {Adapter(K::kLoopback, ethernet), Adapter(K::kTunnel, ethernet), Adapter(K::kWireless, wireless)},
         MacAddress{0x3C, 0x22, 0xFB, 0x0A, 0x0B, 0x0C}},
        {"all-zero skipped",
         {Adapter(K::kEthernet, {0, 0, 0, 0, 0, 0}), Adapter(K::kOther, ethernet)},
         MacAddress{0x00, 0x15, 0x5D, 0x01, 0x02, 0x03}},
        {"other lengths skipped",
         {Adapter(K::kOther, {1, 2, 3, 4, 5, 6, 7, 8}), Adapter(K::kOther, {}), Adapter(K::kWireless, wireless)},
         MacAddress{0x3C, 0x22, 0xFB, 0x0A, 0x0B, 0x0C}},
        {"nothing suitable",
         {Adapter(K::kLoopback, ethernet), Adapter(K::kEthernet, {0, 0, 0, 0, 0, 0})},
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseAdapterAddress(c.adapters), c.expected) << c.name;
}

TEST(AdapterChoice, NetbiosFirstThenTheListThenZeros) {
    // Counts the calls of the list function through the captured reference, which is how the test
    // sees that the list is asked for only when needed.
    int listed = 0;
    const auto list = [&listed] {
        ++listed;
        return std::vector<AdapterEntry>{{AdapterKind::kEthernet, {0x00, 0x15, 0x5D, 0x01, 0x02, 0x03}}};
    };
    EXPECT_EQ(ChooseMacAddressText(MacAddress{0x02, 0xFC, 0, 0, 0, 0x01}, list), "02-FC-00-00-00-01");
    EXPECT_EQ(listed, 0);  // a usable NetBIOS answer needs no adapter list
    EXPECT_EQ(ChooseMacAddressText(MacAddress{}, list), "00-15-5D-01-02-03");  // all zero: the answer failed
    EXPECT_EQ(ChooseMacAddressText(std::nullopt, list), "00-15-5D-01-02-03");
    // One call for each of the two unusable answers above; the usable one before them made none.
    EXPECT_EQ(listed, 2);
    // An empty list leaves no candidate, so the constant text ends the chain. This lambda is
    // separate and does not touch the counter.
    EXPECT_EQ(ChooseMacAddressText(std::nullopt, [] { return std::vector<AdapterEntry>{}; }), kNoMacAddressText);
}

}  // namespace
}  // namespace pelmora::traydesk
