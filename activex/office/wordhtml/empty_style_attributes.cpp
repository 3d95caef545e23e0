#include "activex/office/wordhtml/empty_style_attributes.h"

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of "style=", a quote, white space and the same quote at `at`, or kNone.
size_t EmptyAttributeEnd(const FoldedText& folded, size_t at) {
    static const std::wstring kName = L"style=";
    if (!folded.IsText(at, kName)) return kNone;
    size_t i = at + kName.size();
    const bool single = folded.Is(i, L'\'');
    if (!single && !folded.Is(i, L'"')) return kNone;
    const wchar_t quote = single ? L'\'' : L'"';
    ++i;
    while (folded.IsSpace(i)) ++i;
    return folded.Is(i, quote) ? i + 1 : kNone;
}

}  // namespace

std::wstring RemoveEmptyStyleAttributes(std::wstring text) {
    // The first empty attribute after the white space that follows the name.
    return CutFirstSpanInEachTag(
        std::move(text),
        [](const FoldedText& folded, size_t, size_t nameEnd) { return folded.IsSpace(nameEnd) ? nameEnd + 1 : kNone; },
        EmptyAttributeEnd);
}

}  // namespace pelmora
