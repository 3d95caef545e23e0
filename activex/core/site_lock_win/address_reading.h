#pragma once
// What the platform says of one page address: its origin, read by the platform's URL parser,
// and its security zone, by the platform's zone map (which the machine's administrator sets).
#include <windows.h>
#include <urlmon.h>
#include <wrl/client.h>

#include <string>

#include "activex/core/site_lock/site_verdict.h"

namespace pelmora {

class AddressReader {
public:
    // Throws WinError when the platform's security manager cannot be made.
    AddressReader();
    // The address's origin (nothing when it is empty, longer than a page address can be, holds a
    // NUL or does not parse) and its zone (nothing when it cannot be mapped).
    PageAddress Read(const std::wstring& address) const;

private:
    Microsoft::WRL::ComPtr<IInternetSecurityManager> zones_;
};

}  // namespace pelmora
