#include "activex/office/wordhtml/empty_spans.h"

#include <string_view>

#include "activex/office/wordhtml/empty_elements.h"

namespace pelmora {

// "<span" counts whatever follows it, as the pattern asks nothing of the character after the name.
std::wstring RemoveEmptySpans(std::wstring text) {
    return RemoveEmptyElements(std::move(text), [](const FoldedText& folded, size_t p) -> std::wstring_view {
        return folded.IsText(p, L"<span") ? L"span" : std::wstring_view();
    });
}

}  // namespace pelmora
