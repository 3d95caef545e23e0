#pragma once
// A printer's form list: read, searched by name or size, and added to.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "activex/office/print/paper_forms.h"

namespace pelmora {

// The forms of an open printer, in the spooler's order; empty when they cannot be read.
std::vector<PrinterForm> ReadPrinterForms(HANDLE printer);

// Position from 1 of the first form of exactly this size, its name in `formName`; 0 when there
// is none or the printer cannot be opened.
size_t FindFormBySize(const std::wstring& printer, FormSize size, std::wstring& formName);

// Position from 1 of the first form of this name (letter case aside), its size in `size`; 0 when
// there is none or the printer cannot be opened.
size_t GetFormSize(const std::wstring& printer, const std::wstring& formName, FormSize& size);

// Adds a user form of that size (imageable area the whole sheet); false when the printer cannot be
// opened or the spooler refuses (a name it has already, among others).
bool AddPrinterForm(const std::wstring& printer, FormSize size, const std::wstring& formName);

}  // namespace pelmora
