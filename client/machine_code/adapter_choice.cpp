/*
 * Picks one address by falling through three sources: the NetBIOS answer, the first acceptable
 * entry of the adapter list, then the all-zero text. Both address sources go through
 * IsUsableMacAddress, so an all-zero address never ends the search.
 */
#include "client/machine_code/adapter_choice.h"

#include <algorithm>

namespace pelmora::traydesk {

std::optional<MacAddress> ChooseAdapterAddress(const std::vector<AdapterEntry>& adapters) {
    for (const AdapterEntry& adapter : adapters) {
        if (adapter.kind == AdapterKind::kLoopback || adapter.kind == AdapterKind::kTunnel) continue;
        // Must stay ahead of the copy, which would write past the fixed array for a longer
        // address.
        if (adapter.address.size() != MacAddress().size()) continue;
        MacAddress address;
        std::copy(adapter.address.begin(), adapter.address.end(), address.begin());
        if (IsUsableMacAddress(address)) return address;
    }
    return std::nullopt;
}

std::string ChooseMacAddressText(const std::optional<MacAddress>& netbiosAnswer,
                                 const std::function<std::vector<AdapterEntry>()>& listAdapters) {
    if (netbiosAnswer && IsUsableMacAddress(*netbiosAnswer)) return MacAddressText(*netbiosAnswer);
    if (const auto chosen = ChooseAdapterAddress(listAdapters())) return MacAddressText(*chosen);
    return kNoMacAddressText;
}

}  // namespace pelmora::traydesk
