#pragma once
// Characters folded the way the ignore-case patterns of this library compare them, for hand-written
// scanners that must find exactly what a pattern would: a literal in a pattern matches a character
// when their folded forms are equal, a back-reference compares folded forms character by character,
// and a character belongs to a class when its folded form does.
#include <cstdint>

namespace pelmora {

class PatternCaseFold {
public:
    PatternCaseFold();  // folds the ASCII range once: the characters markup is made of

    wchar_t operator()(wchar_t c) const {
        const auto code = static_cast<uint32_t>(c);
        return code < kAsciiEnd ? ascii_[code] : FoldOther(c);
    }

private:
    static constexpr uint32_t kAsciiEnd = 0x80;
    static wchar_t FoldOther(wchar_t c);
    wchar_t ascii_[kAsciiEnd];
};

}  // namespace pelmora
