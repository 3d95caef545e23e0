#pragma once
// The Page Settings page's rules, apart from its dialog: the paper list, matching the document's
// paper to a form, the sizes shown in millimetres and what Apply writes into the DEVMODE.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::printui {

// The list's first entry; its leading blank sorts it before every form name.
constexpr wchar_t kCustomSizeEntry[] = L" Custom size";

// Form names offered when the printer gives none.
const std::vector<std::wstring>& FixedFormNames();

// The DEVMODE field bits the page touches (the same values as the platform's DM_ constants).
constexpr uint32_t kFieldPaperSize = 0x00000002;
constexpr uint32_t kFieldPaperLength = 0x00000004;
constexpr uint32_t kFieldPaperWidth = 0x00000008;
constexpr uint32_t kFieldFormName = 0x00010000;
constexpr int16_t kPaperUser = 256;
// Form names hold 31 characters and their terminator.
constexpr size_t kFormNameUnits = 32;

// The paper fields of a public DEVMODE; sizes in tenths of a millimetre.
struct PaperFields {
    uint32_t fields = 0;
    int16_t paperSize = 0;
    int16_t paperLength = 0;
    int16_t paperWidth = 0;
    std::wstring formName;  // at most 31 units
};

// A spooler form's size, in thousandths of a millimetre.
struct FormSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Whether a form has the DEVMODE's paper size, compared in hundredths of a millimetre.
bool FormMatchesPaper(const FormSize& form, int16_t paperWidth, int16_t paperLength);

// Millimetres with one decimal, as the page shows them, independent of the locale.
std::wstring MillimetresFromTenths(int32_t tenths);
std::wstring MillimetresFromThousandths(int32_t thousandths);

// A size typed in millimetres ("210", "210.5", "210.55") as tenths of a millimetre, truncated.
// Nothing for a text that is not such a number, for zero, and for sizes the DEVMODE cannot
// hold (above 3276.7 millimetres).
std::optional<int16_t> TenthsFromMillimetres(const std::wstring& text);

// Whether the DEVMODE gives its paper's size, or names the paper by its number only.
constexpr bool PaperHasSize(int16_t paperWidth, int16_t paperLength) { return paperWidth > 0 && paperLength > 0; }

// A form's paper number is its place in the printer's forms, counted from 1, as the spooler
// numbers them. 0 for a form the printer does not list (the fixed names): the DEVMODE then gives
// the paper by its name and size alone.
int16_t PaperNumberOfForm(const std::vector<std::wstring>& printerForms, const std::wstring& name);
// The printer's form with a paper number; nothing when the printer has no form of that number.
std::optional<std::wstring> FormOfPaperNumber(const std::vector<std::wstring>& printerForms, int16_t number);

// The choice on the page when it is applied: the selected list entry (none, the custom entry or
// a form name), the two edits and, for a form, its paper number.
struct PaperChoice {
    std::optional<std::wstring> entry;
    std::wstring widthText;
    std::wstring heightText;
    int16_t formNumber = 0;
};

// Writes the choice into the fields. A custom size sets the user paper size and clears the form
// name; a form sets its paper number and its name (cut to 31 units, never in the middle of a
// surrogate pair), and marks both as set. Returns a description of what is wrong, and changes
// nothing, when a size is not a valid number.
std::wstring ApplyPaperChoice(const PaperChoice& choice, PaperFields& paper);

// Cuts a text to at most `units` UTF-16 units without splitting a surrogate pair.
std::wstring CutToUnits(const std::wstring& text, size_t units);

}  // namespace pelmora::printui
