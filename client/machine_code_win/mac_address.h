#pragma once
// The MAC address text that identifies this computer.
#include <string>

namespace pelmora::traydesk {

// The address of LAN adapter 0 by NetBIOS; when that fails or answers all zero, the first suitable
// adapter of the system's list; "00-00-00-00-00-00" only when neither has one.
std::string GetMacAddress();

}  // namespace pelmora::traydesk
