/*
 * Asks NetBIOS about adapter 0 first and passes ListNetworkAdapters itself, not its result, as the
 * source to fall back on.
 */
#include "client/machine_code_win/mac_address.h"

#include "client/machine_code/adapter_choice.h"
#include "client/machine_code_win/adapter_list.h"
#include "client/machine_code_win/netbios_address.h"

namespace pelmora::traydesk {

std::string GetMacAddress() { return ChooseMacAddressText(NetbiosAdapterAddress(0), ListNetworkAdapters); }

}  // namespace pelmora::traydesk
