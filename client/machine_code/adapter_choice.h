#pragma once
// Which hardware address identifies the computer: NetBIOS adapter 0 when it answers with one,
// else the first suitable adapter of the system's adapter list, so that a machine without
// NetBIOS does not share the all-zero code with every other such machine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/machine_code/mac_address_text.h"

namespace pelmora::traydesk {

enum class AdapterKind { kEthernet, kWireless, kLoopback, kTunnel, kOther };

// One entry of the system's adapter list, in the system's order.
struct AdapterEntry {
    AdapterKind kind = AdapterKind::kOther;
    std::vector<std::uint8_t> address;  // the hardware address, of whatever length the adapter has
};

// The first entry that is neither loopback nor tunnel and has a six-byte address that is not
// all zero.
std::optional<MacAddress> ChooseAdapterAddress(const std::vector<AdapterEntry>& adapters);

// The MAC address text of the computer: the NetBIOS answer when it is usable, else the choice
// from the adapter list (asked for only then), else six zero bytes.
std::string ChooseMacAddressText(const std::optional<MacAddress>& netbiosAnswer,
                                 const std::function<std::vector<AdapterEntry>()>& listAdapters);

}  // namespace pelmora::traydesk
