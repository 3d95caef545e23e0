#include "activex/core/upload_win/system_code_page.h"

#include <windows.h>

#include "activex/core/general/code_pages.h"

namespace pelmora {

unsigned SystemCodePage(unsigned codePage, const std::wstring& charset, std::wstring& error) {
    if (!IsValidCodePage(codePage) && StandInCodePage(codePage) != 0 && IsValidCodePage(StandInCodePage(codePage)))
        codePage = StandInCodePage(codePage);
    if (IsValidCodePage(codePage)) return codePage;
    error = L"character set \"" + charset + L"\" (code page " + std::to_wstring(codePage) +
            L") cannot be converted on this system";
    return 0;
}

}  // namespace pelmora
