#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

FoldedText::FoldedText(const std::wstring& text)
    : text_(text),
      digits_(Folded(L'0', L'9')),
      upper_(Folded(L'A', L'Z')),
      lower_(Folded(L'a', L'z')),
      underscore_(Folded(L'_', L'_')),
      // The script engine's white space, as the pattern translation spells it out.
      spaces_{Folded(0x09, 0x0D),     Folded(0x20, 0x20),     Folded(0xA0, 0xA0),     Folded(0x1680, 0x1680),
              Folded(0x180E, 0x180E), Folded(0x2000, 0x200A), Folded(0x2028, 0x2029), Folded(0x202F, 0x202F),
              Folded(0x205F, 0x205F), Folded(0x3000, 0x3000)} {}

bool FoldedText::IsText(size_t i, const std::wstring& word) const {
    if (i > text_.size() || text_.size() - i < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (At(i + k) != FoldForMatching(word[k])) return false;
    }
    return true;
}

bool FoldedText::IsWord(size_t i) const {
    if (i >= text_.size()) return false;
    const wchar_t c = At(i);
    return digits_.Has(c) || upper_.Has(c) || lower_.Has(c) || underscore_.Has(c);
}

bool FoldedText::IsSpace(size_t i) const {
    if (i >= text_.size()) return false;
    const wchar_t c = At(i);
    for (const Bounds& b : spaces_) {
        if (b.Has(c)) return true;
    }
    return false;
}

size_t FoldedText::Find(wchar_t c, size_t from) const {
    const wchar_t folded = FoldForMatching(c);
    for (size_t i = from; i < text_.size(); ++i) {
        if (At(i) == folded) return i;
    }
    return std::wstring::npos;
}

}  // namespace pelmora
