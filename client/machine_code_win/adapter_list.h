#pragma once
// The system's list of network adapters with their hardware addresses.
#include <vector>

#include "client/machine_code/adapter_choice.h"

namespace pelmora::traydesk {

// The adapters in the system's order; empty when the system gives no list.
std::vector<AdapterEntry> ListNetworkAdapters();

}  // namespace pelmora::traydesk
