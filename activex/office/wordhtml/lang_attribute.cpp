#include "activex/office/wordhtml/lang_attribute.h"

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

std::wstring RemoveLangAttributes(std::wstring text) {
    // White space cannot stand inside the name, so the attribute is looked for after it.
    return CutFirstSpanInEachTag(
        std::move(text), [](const FoldedText&, size_t, size_t nameEnd) { return nameEnd; },
        [](const FoldedText& folded, size_t s) {
            static const std::wstring lang = L"lang=";
            if (!folded.IsSpace(s) || !folded.IsText(s + 1, lang)) return kNoTagCut;
            size_t i = s + 1 + lang.size();
            while (folded.IsWord(i) || folded.Is(i, L'-')) ++i;
            return i == s + 1 + lang.size() ? kNoTagCut : i;
        });
}

}  // namespace pelmora
