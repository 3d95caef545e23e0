#pragma once
// Groups that match exactly one character, whatever it is: "([^a]|a)", "(?:\s|\S)",
// "([\s\S])". Script authors write them where "." would stop at line breaks. Repeated, such a
// group costs Boost backtracking memory for every character it passes (a capturing repeat gives
// up after about 750 000 characters), while a repeated class costs none, so the translation
// writes these groups as a class.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelmora::regex_detail {

// Length of the class at `at` that matches any character by its spelling ("[^]", "[\s\S]",
// "[\d\D]", "[\w\W]" and their mirror images), or 0.
size_t AnyCharacterClassLength(std::wstring_view pattern, size_t at);

struct AnyCharacterGroup {
    size_t length = 0;       // from "(" to ")" inclusive; 0 when the group is not one
    bool capturing = false;  // "(" rather than "(?:"
};

// The group that opens at `at`, when it is "(" or "(?:" around alternatives that are each one
// character (a class, an escape, a literal, ".") and that match every character between them:
// an any-character class, a class and its negation ("[^a]" and "[a]" or "a"), or an escape and
// its opposite ("\s" and "\S"). Only exact complements count, so case folding cannot open a gap.
AnyCharacterGroup FindAnyCharacterGroup(const std::wstring& pattern, size_t at);

}  // namespace pelmora::regex_detail
