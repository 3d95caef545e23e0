#include "activex/office/wordhtml/lang_attribute.h"

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

std::wstring RemoveLangAttributes(std::wstring text) {
    return CutInEachTag(std::move(text), [](const FoldedText& folded, size_t, size_t nameEnd, size_t tagEnd) -> TagCut {
        static const std::wstring lang = L"lang=";
        // White space cannot stand inside the name, so the attribute is looked for after it.
        for (size_t s = nameEnd; s + lang.size() < tagEnd; ++s) {
            if (!folded.IsSpace(s) || !folded.IsText(s + 1, lang)) continue;
            size_t i = s + 1 + lang.size();
            while (folded.IsWord(i) || folded.Is(i, L'-')) ++i;
            if (i == s + 1 + lang.size()) continue;
            return {s, i, {}};
        }
        return {};
    });
}

}  // namespace pelmora
