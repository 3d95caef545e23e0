#pragma once
// Reading a tag's text by hand as the inliner's patterns read it with case ignored, for the
// one-pass forms that must agree with those patterns to the byte.
#include <cstddef>
#include <string>

#include "activex/core/regex/match_folding.h"

namespace pelmora {

// `text` (of `length` characters) stands at `at`, as a pattern literal matches with case ignored.
inline bool SameText(const std::wstring& tag, size_t at, const wchar_t* text, size_t length) {
    if (at > tag.size() || tag.size() - at < length) return false;
    for (size_t i = 0; i < length; ++i)
        if (FoldForMatching(tag[at + i]) != FoldForMatching(text[i])) return false;
    return true;
}
inline bool SameText(const std::wstring& tag, size_t at, const std::wstring& text) {
    return SameText(tag, at, text.data(), text.size());
}

// After the "<" at `open`: the end of a name of letters followed by white space (what
// `<[a-zA-Z]+?(?=\s)` takes), or npos.
inline size_t LetterNameEnd(const std::wstring& tag, size_t open) {
    size_t end = open + 1;
    while (end < tag.size() && IsPatternLetter(tag[end])) ++end;
    return end > open + 1 && end < tag.size() && IsPatternSpace(tag[end]) ? end : std::wstring::npos;
}

}  // namespace pelmora
