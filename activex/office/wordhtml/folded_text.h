#pragma once
// A text read the way the clean-up's ignore-case patterns read it, for the steps that scan by hand
// instead: every character, literal and class bound compared in folded form, the classes being the
// script engine's \w, \s and [0-9].
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "activex/core/regex/match_folding.h"

namespace pelmora {

class FoldedText {
public:
    explicit FoldedText(const std::wstring& text)
        : text_(text), latinFold_(LatinFoldTable().data()), latinClasses_(LatinClasses().data()) {}

    const std::wstring& Text() const { return text_; }
    size_t Size() const { return text_.size(); }
    // FoldForMatching, with the Latin table looked up once for the whole scan.
    wchar_t Fold(wchar_t c) const {
        return static_cast<uint32_t>(c) < kLatin ? latinFold_[static_cast<uint32_t>(c)] : FoldBeyondLatin(c);
    }
    wchar_t At(size_t i) const { return Fold(text_[i]); }

    // The character at `i` matches the pattern literal `c`.
    bool Is(size_t i, wchar_t c) const { return i < text_.size() && At(i) == Fold(c); }
    // The text at `i` matches the literal pattern text `word`.
    bool IsText(size_t i, std::wstring_view word) const {
        if (i > text_.size() || text_.size() - i < word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k) {
            if (At(i + k) != Fold(word[k])) return false;
        }
        return true;
    }
    // The character at `i` lies in the pattern range [first-last], bounds and character folded.
    bool IsInRange(size_t i, wchar_t first, wchar_t last) const {
        if (i >= text_.size()) return false;
        const wchar_t c = At(i);
        return c >= Fold(first) && c <= Fold(last);
    }
    bool IsDigit(size_t i) const { return HasClass(i, kDigit); }
    bool IsWord(size_t i) const { return HasClass(i, kWord); }
    bool IsSpace(size_t i) const { return HasClass(i, kSpace); }

    // The first index at or after `from` whose character matches `c`, or npos.
    size_t Find(wchar_t c, size_t from) const {
        const wchar_t folded = Fold(c);
        for (size_t i = from; i < text_.size(); ++i) {
            if (At(i) == folded) return i;
        }
        return std::wstring::npos;
    }
    // The first index at or after `from` where the literal pattern text `word` matches, or npos.
    size_t FindText(std::wstring_view word, size_t from) const {
        if (word.empty()) return from <= text_.size() ? from : std::wstring::npos;
        for (size_t i = Find(word[0], from); i != std::wstring::npos; i = Find(word[0], i + 1)) {
            if (IsText(i, word)) return i;
        }
        return std::wstring::npos;
    }

private:
    static constexpr uint32_t kLatin = 256;
    enum Class : uint8_t { kDigit = 1, kWord = 2, kSpace = 4 };
    // The classes of a character, worked out from its folded form; Latin ones come from a table
    // filled the same way once.
    static uint8_t ClassesOf(wchar_t c);
    static const std::array<uint8_t, 256>& LatinClasses();

    bool HasClass(size_t i, Class wanted) const {
        if (i >= text_.size()) return false;
        const wchar_t c = text_[i];
        const uint8_t classes =
            static_cast<uint32_t>(c) < kLatin ? latinClasses_[static_cast<uint32_t>(c)] : ClassesOf(c);
        return (classes & wanted) != 0;
    }

    const std::wstring& text_;
    const wchar_t* latinFold_;
    const uint8_t* latinClasses_;
};

}  // namespace pelmora
