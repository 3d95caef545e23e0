/*
 * Sorts characters into the digit, word and space classes by comparing folded characters with
 * folded class bounds. Latin characters get their answers from a table filled once by the same
 * function, so the two routes cannot disagree.
 */
#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

struct Bounds {
    wchar_t first, last;
    // Bounds must be folded like the character tested, or a letter range could be compared in the
    // wrong case.
    Bounds(wchar_t f, wchar_t l) : first(FoldForMatching(f)), last(FoldForMatching(l)) {}
    bool Has(wchar_t c) const { return c >= first && c <= last; }
};

struct ClassBounds {
    Bounds digits{L'0', L'9'}, upper{L'A', L'Z'}, lower{L'a', L'z'}, underscore{L'_', L'_'};
    // The script engine's white space, as the pattern translation spells it out.
    Bounds spaces[10] = {{0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x180E, 0x180E},
                         {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};
};

}  // namespace

uint8_t FoldedText::ClassesOf(wchar_t c) {
    static const ClassBounds bounds;
    const wchar_t f = FoldForMatching(c);
    uint8_t classes = 0;
    if (bounds.digits.Has(f)) classes |= kDigit;
    // A digit is a word character too: '7' gets both bits, 1 and 2.
    if (bounds.digits.Has(f) || bounds.upper.Has(f) || bounds.lower.Has(f) || bounds.underscore.Has(f))
        classes |= kWord;
    for (const Bounds& b : bounds.spaces) {
        if (b.Has(f)) classes |= kSpace;
    }
    return classes;
}

const std::array<uint8_t, 256>& FoldedText::LatinClasses() {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        // The table size has to match kLatin, the limit below which HasClass indexes it.
        for (size_t c = 0; c < t.size(); ++c) t[c] = ClassesOf(static_cast<wchar_t>(c));
        return t;
    }();
    return table;
}

}  // namespace pelmora
