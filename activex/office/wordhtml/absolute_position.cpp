#include "activex/office/wordhtml/absolute_position.h"

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

// The tag keeps its own "<" and ">": the cut lies inside them, as the positioning holds neither.
std::wstring RemoveAbsolutePositions(std::wstring text) {
    return CutInEachTag(
        std::move(text), [](const FoldedText& folded, size_t tagStart, size_t, size_t tagEnd) -> TagCut {
            static const std::wstring style = L"style=", position = L"position:", absolute = L"absolute";
            // One name character, then the first "style=" (which may even begin inside the name),
            // then the first positioning after it; one after a later "style=" would be after it too.
            size_t valueFrom = kNoTagCut;
            for (size_t s = tagStart + 2; s + style.size() <= tagEnd; ++s) {
                if (folded.IsText(s, style)) {
                    valueFrom = s + style.size();
                    break;
                }
            }
            if (valueFrom == kNoTagCut) return {};
            for (size_t m = valueFrom; m + position.size() <= tagEnd; ++m) {
                if (!folded.IsText(m, position)) continue;
                size_t i = m + position.size();
                while (folded.IsSpace(i)) ++i;
                if (folded.IsText(i, absolute)) return {m, i + absolute.size(), {}};
            }
            return {};
        });
}

}  // namespace pelmora
