#include "activex/office/print/paper_forms.h"

#include <cmath>

#include "activex/core/general/numbers.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

std::wstring WordPaperFormName(int32_t paperNumber) {
    static const wchar_t* const kNames[] = {L"10x14",     L"11x17", L"Letter", L"Letter Small", L"Legal",
                                            L"Executive", L"A3",    L"A4",     L"A4 Small",     L"A5"};
    if (paperNumber < 0 || paperNumber >= static_cast<int32_t>(std::size(kNames))) return std::wstring();
    return kNames[paperNumber];
}

namespace {

// Whole tenths of a millimetre of a side, in thousandths; none for a size no form can hold.
std::optional<int32_t> CustomSide(double centimetres) {
    if (!std::isfinite(centimetres)) return std::nullopt;
    // Rounded down, but a size that arrives in single precision a hair below a whole tenth (Letter's
    // 27.94 cm as 27.939999) is that tenth: a millionth of slack, below what single precision holds.
    const double tenths = std::floor(centimetres * 100.0 * (1.0 + 1e-6));
    // The spooler takes 32-bit sizes; a side of 0 (or less) is no paper.
    if (tenths < 1.0 || tenths > INT32_MAX / 100) return std::nullopt;
    return static_cast<int32_t>(tenths) * 100;
}

}  // namespace

std::optional<FormSize> CustomFormSize(double widthCentimetres, double heightCentimetres) {
    const auto width = CustomSide(widthCentimetres);
    const auto height = CustomSide(heightCentimetres);
    if (!width || !height) return std::nullopt;
    return FormSize{*width, *height};
}

std::wstring CustomFormName(FormSize size) { return std::to_wstring(size.width) + L"x" + std::to_wstring(size.height); }

std::optional<int32_t> CentimetresToFormUnits(float centimetres) {
    int32_t units = 0;
    // The product is taken in single precision, as the size arrives.
    const float product = centimetres * 10000.0f;
    if (!std::isfinite(product) || RoundToInt32(product, units) != IntConversion::Ok) return std::nullopt;
    return units;
}

size_t FormPositionBySize(const std::vector<PrinterForm>& forms, FormSize size) {
    for (size_t i = 0; i < forms.size(); ++i)
        if (forms[i].size == size) return i + 1;
    return 0;
}

size_t FormPositionByName(const std::vector<PrinterForm>& forms, const std::wstring& name) {
    for (size_t i = 0; i < forms.size(); ++i)
        if (EqualsIgnoringCase(forms[i].name, name)) return i + 1;
    return 0;
}

}  // namespace pelmora
