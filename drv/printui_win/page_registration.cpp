/*
 * Describes each page by its dialog template and procedure and hands it to the sheet through the
 * sheet's own pfnComPropSheet function. AddDocumentPages first stores the DEVMODE and printer,
 * which the Page Settings page picks up when its dialog is initialised. All pages share one
 * activation context, made on first use.
 */
#include "drv/printui_win/page_registration.h"

#include <prsht.h>

#include <string>

#include "common/win/owners.h"
#include "drv/printui_win/page_resources.h"
#include "drv/printui_win/plugin_module.h"
#include "drv/printui_win/property_pages.h"

namespace pelmora::printui {
namespace {

// Owns the context for the whole module; pages get the bare handle and must not release it.
UniqueActivationContext g_pageContext;

// The library's own path, however long it is.
std::wstring ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 10; ++attempt) {
        const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        // A truncated path is reported with the full buffer size, so only a smaller length proves
        // that it fitted. The buffer grows from 260 to 520 and so on, up to 133120 units on the
        // tenth try.
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
    return std::wstring();
}

UniqueActivationContext CreatePageActivationContext(HMODULE module, WORD resource) {
    const std::wstring path = ModulePath(module);
    if (path.empty()) return UniqueActivationContext();
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    // Points into the local path, which has to live until CreateActCtxW returns.
    context.lpSource = path.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(resource);
    return UniqueActivationContext(CreateActCtxW(&context));
}

LONG_PTR AddPage(const PROPSHEETUI_INFO& info, WORD dialog, DLGPROC procedure) {
    PROPSHEETPAGEW_V3 page{};
    page.dwSize = sizeof page;
    page.hInstance = PluginModule();
    page.pszTemplate = MAKEINTRESOURCEW(dialog);
    page.pfnDlgProc = procedure;
    const HANDLE context = PageActivationContext();
    // Without a context the page is still added, only without the themed controls.
    if (context && context != INVALID_HANDLE_VALUE) {
        page.dwFlags |= PSP_USEFUSIONCONTEXT;
        page.hActCtx = context;
    }
    // Zero is also what a failed add answers, so the caller sees that no page was added.
    if (!info.pfnComPropSheet) return 0;
    return info.pfnComPropSheet(info.hComPropSheet, CPSFUNC_ADD_PROPSHEETPAGEW, reinterpret_cast<LPARAM>(&page), 0);
}

}  // namespace

HANDLE PageActivationContext() {
    if (!g_pageContext) g_pageContext = CreatePageActivationContext(PluginModule(), PRINTUI_MANIFEST_ID);
    return g_pageContext.get();
}

LONG_PTR AddDocumentPages(const PROPSHEETUI_INFO& info) {
    if (const auto* parameters = reinterpret_cast<const OEMUIPSPARAM*>(info.lParamInit)) {
        CurrentDocumentSheet() = DocumentSheet{parameters->pPublicDM, parameters->hPrinter};
    }
    AddPage(info, IDD_FILE_OPTIONS, &FileOptionsDlgProc);
    AddPage(info, IDD_PAGE_SETTINGS, &PageSettingsDlgProc);
    return AddPage(info, IDD_ABOUT, &AboutDlgProc);
}

LONG_PTR AddPrinterPages(const PROPSHEETUI_INFO& info) { return AddPage(info, IDD_ABOUT, &AboutDlgProc); }

}  // namespace pelmora::printui
