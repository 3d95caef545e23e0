/*
 * Looks up forms in a printer's list and adds new ones, opening the printer by name for each
 * request. A lookup reads the whole list afresh, so a form added earlier needs no refresh here.
 * Positions count from 1, which leaves 0 free to mean failure.
 */
#include "activex/office/printer_client_win/printer_forms.h"

#include <winspool.h>

#include "common/win/owners.h"

namespace pelmora {

namespace {

// Access 0 passes no defaults structure, so the spooler opens the printer with its default rights.
UniquePrinter OpenByName(const std::wstring& printer, ACCESS_MASK access) {
    UniquePrinter handle;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, access};
    // A printer that cannot be opened leaves the handle empty, which every caller checks.
    OpenPrinterW(const_cast<LPWSTR>(printer.c_str()), handle.out(), access ? &defaults : nullptr);
    return handle;
}

}  // namespace

std::vector<PrinterForm> ReadPrinterForms(HANDLE printer) {
    std::vector<PrinterForm> forms;
    DWORD needed = 0, count = 0;
    // Asked with no buffer, the call fails by design and says the size it needs.
    EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return forms;
    std::vector<BYTE> buffer(needed);
    // A list that grew since its size was asked fails here and comes back empty, which the lookups
    // report as 0.
    if (!EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count)) return forms;
    const auto* entries = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        // The name is copied because pName points into `buffer`. A nameless form still takes its
        // place, since SetPrinterDefault uses the position as the paper number.
        forms.push_back({entries[i].pName ? entries[i].pName : L"",
                         {static_cast<int32_t>(entries[i].Size.cx), static_cast<int32_t>(entries[i].Size.cy)}});
    }
    return forms;
}

size_t FindFormBySize(const std::wstring& printer, FormSize size, std::wstring& formName) {
    const UniquePrinter handle = OpenByName(printer, 0);
    if (!handle) return 0;
    const std::vector<PrinterForm> forms = ReadPrinterForms(handle.get());
    const size_t position = FormPositionBySize(forms, size);
    // Position 3 is forms[2]; at 0 `formName` keeps the caller's text.
    if (position > 0) formName = forms[position - 1].name;
    return position;
}

size_t GetFormSize(const std::wstring& printer, const std::wstring& formName, FormSize& size) {
    const UniquePrinter handle = OpenByName(printer, 0);
    if (!handle) return 0;
    const std::vector<PrinterForm> forms = ReadPrinterForms(handle.get());
    const size_t position = FormPositionByName(forms, formName);
    if (position > 0) size = forms[position - 1].size;
    return position;
}

bool AddPrinterForm(const std::wstring& printer, FormSize size, const std::wstring& formName) {
    if (size.width <= 0 || size.height <= 0) return false;
    FORM_INFO_1W form = {};
    form.Flags = FORM_USER;
    form.pName = const_cast<LPWSTR>(formName.c_str());
    form.Size = {size.width, size.height};
    // Left, top, right and bottom in thousandths of a millimetre: 12 x 17 cm gives 0, 0, 120000,
    // 170000.
    form.ImageableArea = {0, 0, size.width, size.height};
    const UniquePrinter handle = OpenByName(printer, 0);
    if (!handle) return false;
    return AddFormW(handle.get(), 1, reinterpret_cast<BYTE*>(&form)) != FALSE;
}

}  // namespace pelmora
