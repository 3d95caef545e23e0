#include "activex/office/wordhtml/empty_inline_elements.h"

#include <string_view>

#include "activex/office/wordhtml/empty_elements.h"
#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr std::wstring_view kNames[] = {L"span", L"font", L"b", L"strong", L"u", L"underline", L"i", L"a"};

// The listed name after the "<" at `p` that white space or ">" follows, or an empty view. At most
// one can: no name is another followed by white space or ">".
std::wstring_view NameAt(const FoldedText& folded, size_t p) {
    for (const std::wstring_view name : kNames) {
        const size_t end = p + 1 + name.size();
        if (folded.IsText(p + 1, name) && (folded.IsSpace(end) || folded.Is(end, L'>'))) return name;
    }
    return {};
}

}  // namespace

std::wstring RemoveEmptyInlineElements(std::wstring text) { return RemoveEmptyElements(std::move(text), NameAt); }

}  // namespace pelmora
