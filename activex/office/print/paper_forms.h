#pragma once
// Printer forms as the print-to-images road names and sizes them. Sizes are in thousandths of a
// millimetre, as the spooler's form records hold them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

struct FormSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const FormSize& other) const { return width == other.width && height == other.height; }
};

struct PrinterForm {
    std::wstring name;
    FormSize size;
};

// Word's paper number of A4, the virtual printer's form after preparation.
constexpr int32_t kWordPaperA4 = 7;

// The form name of Word's paper numbers 0 to 9 ("10x14" ... "A5"); "" for any other number,
// which stands for a custom size.
std::wstring WordPaperFormName(int32_t paperNumber);

// A page size in centimetres as the road sizes a custom form: whole tenths of a millimetre,
// rounded down. None when a side is not a positive size a form can hold.
std::optional<FormSize> CustomFormSize(double widthCentimetres, double heightCentimetres);

// The name of a form added for a custom size: width, "x", height, in thousandths of a millimetre.
std::wstring CustomFormName(FormSize size);

// Centimetres to thousandths of a millimetre, halves to the even neighbour; none when out of range.
std::optional<int32_t> CentimetresToFormUnits(float centimetres);

// Positions count from 1; 0 when no form matches.
// The first form of exactly this size.
size_t FormPositionBySize(const std::vector<PrinterForm>& forms, FormSize size);
// The first form of this name, letter case aside.
size_t FormPositionByName(const std::vector<PrinterForm>& forms, const std::wstring& name);

}  // namespace pelmora
