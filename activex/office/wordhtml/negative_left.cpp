#include "activex/office/wordhtml/negative_left.h"

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of `head` ("PROPERTY:"), blanks, "-" and a run of digits and points at `at` (all before
// `limit`), or kNone.
size_t NegativeValueEnd(const FoldedText& folded, size_t at, const std::wstring& head, size_t limit) {
    if (!folded.IsText(at, head)) return kNone;
    size_t i = at + head.size();
    while (i < limit && folded.IsSpace(i)) ++i;
    if (i >= limit || !folded.Is(i, L'-')) return kNone;
    const size_t digits = ++i;
    while (i < limit && (folded.IsDigit(i) || folded.Is(i, L'.'))) ++i;
    return i == digits ? kNone : i;
}

}  // namespace

std::wstring SetNegativeLeftToZero(std::wstring text, const std::wstring& property) {
    const std::wstring style = L"style=";
    const std::wstring head = property + L":";
    return CutInEachTag(std::move(text),
                        [&](const FoldedText& folded, size_t, size_t nameEnd, size_t tagEnd) -> TagCut {
                            // The first white space followed by "style=" after the tag name; white space cannot
                            // stand inside the name, so the name's length does not matter.
                            size_t valueFrom = kNone;
                            for (size_t s = nameEnd; s + style.size() < tagEnd; ++s) {
                                if (folded.IsSpace(s) && folded.IsText(s + 1, style)) {
                                    valueFrom = s + 1 + style.size();
                                    break;
                                }
                            }
                            if (valueFrom == kNone) return {};
                            // The first negative value after it; one after a later "style=" would be after it too.
                            for (size_t at = valueFrom; at < tagEnd; ++at) {
                                const size_t valueEnd = NegativeValueEnd(folded, at, head, tagEnd);
                                if (valueEnd != kNone) return {at, valueEnd, property + L":0"};
                            }
                            return {};
                        });
}

}  // namespace pelmora
