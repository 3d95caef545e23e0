#pragma once
// A text read the way the clean-up's ignore-case patterns read it, for the steps that scan by hand
// instead: every character, literal and class bound compared in folded form, the classes being the
// script engine's \w, \s and [0-9].
#include <string>

#include "activex/core/regex/match_folding.h"

namespace pelmora {

class FoldedText {
public:
    explicit FoldedText(const std::wstring& text);

    const std::wstring& Text() const { return text_; }
    size_t Size() const { return text_.size(); }
    wchar_t At(size_t i) const { return FoldForMatching(text_[i]); }

    // The character at `i` matches the pattern literal `c`.
    bool Is(size_t i, wchar_t c) const { return i < text_.size() && At(i) == FoldForMatching(c); }
    // The text at `i` matches the literal pattern text `word`.
    bool IsText(size_t i, const std::wstring& word) const;
    bool IsDigit(size_t i) const { return i < text_.size() && digits_.Has(At(i)); }
    bool IsWord(size_t i) const;
    bool IsSpace(size_t i) const;

    // The first index at or after `from` whose character matches `c`, or npos.
    size_t Find(wchar_t c, size_t from) const;

private:
    struct Bounds {
        wchar_t first, last;
        bool Has(wchar_t c) const { return c >= first && c <= last; }
    };
    Bounds Folded(wchar_t first, wchar_t last) const { return {FoldForMatching(first), FoldForMatching(last)}; }

    const std::wstring& text_;
    Bounds digits_, upper_, lower_, underscore_;
    Bounds spaces_[10];
};

}  // namespace pelmora
