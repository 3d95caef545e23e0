#include "tools/pagehost_win/error_text.h"

#include <cwchar>
#include <iterator>

#include "common/win/system_text.h"

namespace pelmora::pagehost {

std::wstring DescribeError(DWORD code) {
    wchar_t hex[16];
    swprintf(hex, std::size(hex), L"0x%08lX", static_cast<unsigned long>(code));
    const std::wstring text = SystemErrorText(static_cast<HRESULT>(code));
    // Without a system text the shared one is "Error 0x...": the code is in it already.
    if (text.find(hex) != std::wstring::npos) return text;
    return text + L" (" + hex + L")";
}

}  // namespace pelmora::pagehost
