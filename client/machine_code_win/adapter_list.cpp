// The adapter list needs the socket types, which windows.h leaves out with WIN32_LEAN_AND_MEAN.
#include <winsock2.h>

#include <windows.h>
#include <iphlpapi.h>

#include <cstdint>

#include "client/machine_code_win/adapter_list.h"

namespace pelmora::traydesk {
namespace {

AdapterKind KindOf(IFTYPE type) {
    switch (type) {
        case IF_TYPE_ETHERNET_CSMACD:
            return AdapterKind::kEthernet;
        case IF_TYPE_IEEE80211:
            return AdapterKind::kWireless;
        case IF_TYPE_SOFTWARE_LOOPBACK:
            return AdapterKind::kLoopback;
        case IF_TYPE_TUNNEL:
            return AdapterKind::kTunnel;
        default:
            return AdapterKind::kOther;
    }
}

}  // namespace

std::vector<AdapterEntry> ListNetworkAdapters() {
    const ULONG flags = GAA_FLAG_SKIP_UNICAST | GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST |
                        GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_FRIENDLY_NAME;
    std::vector<std::uint64_t> buffer(2048);  // 16 KiB, aligned for the records; grown when the system asks
    ULONG status = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 4 && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        ULONG size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
        status = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()),
                                      &size);
        if (status == ERROR_BUFFER_OVERFLOW) buffer.resize(size / sizeof(std::uint64_t) + 1);
    }
    std::vector<AdapterEntry> adapters;
    // Without a list there is nothing to choose from; the caller falls back to the zero address.
    if (status != ERROR_SUCCESS) return adapters;
    for (auto adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
         adapter = adapter->Next) {
        AdapterEntry entry;
        entry.kind = KindOf(adapter->IfType);
        entry.address.assign(adapter->PhysicalAddress, adapter->PhysicalAddress + adapter->PhysicalAddressLength);
        adapters.push_back(std::move(entry));
    }
    return adapters;
}

}  // namespace pelmora::traydesk
