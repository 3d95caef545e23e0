/*
 * Converts between what the Page Settings page shows or takes as text and the numbers a DEVMODE
 * holds. Typed sizes pass through TenthsFromMillimetres, and ApplyPaperChoice parses both of them
 * before its first write, so a refused choice leaves the record as it was. Paper numbers are
 * places in the printer's form list, counted from 1. The functions share no state but a constant
 * list of names.
 */
#include "drv/printui/paper_size.h"

#include <cstdlib>

namespace pelmora::printui {
namespace {

constexpr int32_t kMostTenths = 32767;  // the DEVMODE's fields are signed 16-bit

std::wstring TenthsText(int64_t tenths) {
    const int64_t magnitude = std::llabs(tenths);
    // The sign is taken from the whole value because the division drops it for small ones: -5 has
    // the integer part 0 and must still read "-0.5".
    return (tenths < 0 ? L"-" : L"") + std::to_wstring(magnitude / 10) + L"." + std::to_wstring(magnitude % 10);
}

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

const std::vector<std::wstring>& FixedFormNames() {
    static const std::vector<std::wstring> names = {
        L"A0",           L"A1",           L"A2",       L"A3",        L"A4",           L"A5",
        L"A6",           L"A7",           L"A8",       L"B2",        L"B3",           L"B4",
        L"B5",           L"B6",           L"B7",       L"B8",        L"C size sheet", L"E size sheet",
        L"D size sheet", L"F size sheet", L"Envelope", L"Executive", L"Ledger",       L"Legal",
        L"Letter",       L"Note",         L"Quarto",   L"Tabloid",   L"Statement",    L"Tabloid Extra"};
    return names;
}

int16_t PaperNumberOfForm(const std::vector<std::wstring>& printerForms, const std::wstring& name) {
    // Stops after 255 forms, since number 256 is kPaperUser; a form further down gets 0, like one
    // that is not listed. When a name occurs twice, the first place counts.
    for (size_t i = 0; i < printerForms.size() && i < static_cast<size_t>(kPaperUser - 1); ++i)
        if (printerForms[i] == name) return static_cast<int16_t>(i + 1);
    return 0;
}

std::optional<std::wstring> FormOfPaperNumber(const std::vector<std::wstring>& printerForms, int16_t number) {
    // Number 0 must be caught before the subtraction below, which would wrap to a huge index.
    if (number < 1 || static_cast<size_t>(number) > printerForms.size()) return std::nullopt;
    return printerForms[static_cast<size_t>(number) - 1];
}

bool FormMatchesPaper(const FormSize& form, int16_t paperWidth, int16_t paperLength) {
    // For Letter, 215900 / 10 and 2159 * 10 both give 21590. Height is compared with length and
    // width with width, so a turned sheet does not match.
    return form.height / 10 == paperLength * 10 && form.width / 10 == paperWidth * 10;
}

std::wstring MillimetresFromTenths(int32_t tenths) { return TenthsText(tenths); }

std::wstring MillimetresFromThousandths(int32_t thousandths) {
    // Rounded to the nearest tenth of a millimetre, halves away from zero.
    const int64_t magnitude = (std::llabs(static_cast<int64_t>(thousandths)) + 50) / 100;
    return TenthsText(thousandths < 0 ? -magnitude : magnitude);
}

std::optional<int16_t> TenthsFromMillimetres(const std::wstring& text) {
    size_t at = 0;
    const size_t end = text.size();
    int64_t whole = 0;
    bool anyDigit = false;
    for (; at < end && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        anyDigit = true;
        whole = whole * 10 + (text[at] - L'0');
        if (whole > kMostTenths) return std::nullopt;  // also keeps the sum below from wrapping
    }
    int64_t tenth = 0;
    if (at < end && text[at] == L'.') {
        ++at;
        for (bool first = true; at < end && text[at] >= L'0' && text[at] <= L'9'; ++at, first = false) {
            anyDigit = true;
            if (first) tenth = text[at] - L'0';  // further decimals are truncated
        }
    }
    // Blanks, signs, a comma or a second point stop the scan before the end; anyDigit refuses an
    // empty text and a lone point.
    if (!anyDigit || at != end) return std::nullopt;
    const int64_t tenths = whole * 10 + tenth;
    // The loop lets a whole part of 32767 through, which is 327670 tenths, so the sum needs its
    // own limit.
    if (tenths <= 0 || tenths > kMostTenths) return std::nullopt;
    return static_cast<int16_t>(tenths);
}

std::wstring CutToUnits(const std::wstring& text, size_t units) {
    if (text.size() <= units) return text;
    size_t cut = units;
    // The low half would fall behind the cut, so the high half goes too.
    if (cut > 0 && IsHighSurrogate(text[cut - 1])) --cut;
    return text.substr(0, cut);
}

std::wstring ApplyPaperChoice(const PaperChoice& choice, PaperFields& paper) {
    const auto width = TenthsFromMillimetres(choice.widthText);
    if (!width) return L"The width must be a number of millimetres from 0.1 to 3276.7.";
    const auto length = TenthsFromMillimetres(choice.heightText);
    if (!length) return L"The height must be a number of millimetres from 0.1 to 3276.7.";

    if (!choice.entry || *choice.entry == kCustomSizeEntry) {
        paper.paperSize = kPaperUser;
        // A form name left in place would still name the old paper to whoever reads it first.
        paper.formName.clear();
        paper.fields &= ~kFieldFormName;
    } else {
        // The paper number names the paper to whoever reads it first: it must be the form's, not
        // the number an earlier choice left.
        paper.paperSize = choice.formNumber;
        paper.formName = CutToUnits(*choice.entry, kFormNameUnits - 1);
        paper.fields |= kFieldPaperSize | kFieldFormName;
    }
    paper.paperWidth = *width;
    paper.paperLength = *length;
    return std::wstring();
}

}  // namespace pelmora::printui
