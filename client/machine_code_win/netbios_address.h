#pragma once
// The hardware address that NetBIOS reports for a LAN adapter.
#include <windows.h>

#include <optional>

#include "client/machine_code/mac_address_text.h"

namespace pelmora::traydesk {

// The adapter address from the adapter status of LAN adapter `lana` (after a reset of it), or
// nullopt when NetBIOS is missing or the adapter does not answer. The address may be all zero.
std::optional<MacAddress> NetbiosAdapterAddress(UCHAR lana);

}  // namespace pelmora::traydesk
