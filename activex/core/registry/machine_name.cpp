/*
 * Turns a name into empty text or its two-backslash form: "\server" becomes "\\\server".
 */
#include "activex/core/registry/machine_name.h"

namespace pelmora {

std::wstring MachineName(const std::wstring& name) {
    if (name.find_first_not_of(L'\\') == std::wstring::npos) return std::wstring();
    return name.compare(0, 2, L"\\\\") == 0 ? name : L"\\\\" + name;
}

}  // namespace pelmora
