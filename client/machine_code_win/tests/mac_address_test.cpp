// The computer's MAC address under Wine: NetBIOS answers, the text has its form, and the address
// is the computer's own (one of the adapter list's), the same on every call.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

#include "client/machine_code/mac_address_text.h"
#include "client/machine_code_win/adapter_list.h"
#include "client/machine_code_win/mac_address.h"
#include "client/machine_code_win/netbios_address.h"

namespace pelmora::traydesk {
namespace {

TEST(MacAddress, NetbiosAnswersForAdapterZero) {
    const auto address = NetbiosAdapterAddress(0);
    ASSERT_TRUE(address.has_value());
    EXPECT_TRUE(IsUsableMacAddress(*address));
    EXPECT_EQ(GetMacAddress(), MacAddressText(*address));
}

TEST(MacAddress, TextHasItsFormAndStaysTheSame) {
    const std::string text = GetMacAddress();
    EXPECT_TRUE(std::regex_match(text, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << text;
    EXPECT_NE(text, kNoMacAddressText);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GetMacAddress(), text);
}

TEST(MacAddress, AnAdapterThatDoesNotExistGivesNoAnswer) { EXPECT_FALSE(NetbiosAdapterAddress(250).has_value()); }

TEST(MacAddress, AdapterListHasTheComputersAdapters) {
    const auto adapters = ListNetworkAdapters();
    ASSERT_FALSE(adapters.empty());
    bool loopback = false;
    for (const AdapterEntry& adapter : adapters) loopback = loopback || adapter.kind == AdapterKind::kLoopback;
    EXPECT_TRUE(loopback);  // every system lists its loopback adapter
}

}  // namespace
}  // namespace pelmora::traydesk
