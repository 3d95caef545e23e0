#pragma once
// Constructs whose meaning differs between script patterns and Boost's own syntax, and the
// script replacement rules, with what the script engine makes of them. Shared by the native
// tests and the comparison with the platform's script regular expressions.
//
// Keep patterns that can match the empty text out of the replacement table: the script
// component under Wine never returns from a Replace with such a pattern.

namespace pelmora::fixtures {

struct SyntaxCase {
    const wchar_t* pattern;
    const wchar_t* text;
    bool matches;  // RegTest(pattern, text)
};

inline constexpr SyntaxCase kScriptSyntaxCases[] = {
    // "." stops at every line terminator, nothing else.
    {L"a.b", L"a\nb", false},
    {L"a.b", L"a\rb", false},
    {L"a.b", L"a\u2028b", false},
    {L"a.b", L"a\fb", true},
    {L"a.b", L"a\u3000b", true},
    // "^" and "$" only at the ends of the whole text, not around a final line break.
    {L"^b", L"a\nb", false},
    {L"a$", L"a\nb", false},
    {L"b$", L"a\nb", true},
    {L"a$", L"a\n", false},
    // \d \w \s and \b are the ASCII / ECMAScript sets, not the locale's.
    {L"\\w", L"\u4e2d", false},
    {L"\\d", L"\u0663", false},
    {L"\\W", L"\u4e2d", true},
    {L"\\s", L"\u3000", true},
    {L"\\s", L"\u00a0", true},
    {L"\\S", L"\u3000", false},
    {L"[\\s\\S]", L"\n", true},
    {L"[^\\s]", L"\u3000", false},
    {L"[\\W]", L"_", false},
    {L"x\\b", L"x\u4e2d", true},
    {L"x\\B", L"xy", true},
    {L"\\bx", L"_x", false},
    {L"[\\b]", L"\b", true},
    // \uXXXX, \xHH, \cX and octal escapes are characters.
    {L"\\u3000", L"a\u3000b", true},
    {L"[\\u3000\\u00a0]+", L"\u00a0", true},
    {L"\\x41", L"a", true},
    {L"\\cJ", L"\n", true},
    // Identity escapes stand for the character, even where Boost has a meaning for them.
    {L"\\<b\\>", L"<b>", true},
    {L"\\Q", L"q", true},
    {L"\\A", L"xa", true},
    {L"\\z", L"Z", true},
    {L"\\h", L" ", false},
    {L"\\v", L"\v", true},
    {L"\\v", L"\n", false},
    // Braces that are not a quantifier, and brackets Boost would read as class names.
    {L"a{", L"a{", true},
    {L"a{x}", L"a{x}", true},
    {L"a{2}", L"aa", true},
    {L"a{2,}", L"a", false},
    {L"[[:alpha:]]", L":]", true},
    {L"[[:alpha:]]", L"b", false},
    {L"x]", L"x]", true},
    // "[]" matches nothing, "[^]" any character.
    {L"a[]", L"a", false},
    {L"a[^]b", L"a\nb", true},
    // Back-references, also to a group that took no part.
    {L"(a)\\1", L"AA", true},
    {L"(a)?b\\1c", L"bc", true},
    {L"(['\"])x\\1", L"'x\"", false},
    {L"(a)\\2", L"a\x02", true},  // no group 2: an octal escape
    // A group of a class and its complement matches any character; "." and a line feed do not.
    {L"^([^a]|a)+$", L"a\r\nA\u2028b", true},
    {L"^(\\s|\\S){3}$", L"a\r\n", true},
    {L"^([^a]|a){4}$", L"a\r\n", false},
    {L"^(.|\\n)+$", L"a\r\nb", false},
    {L"^([^ab]|a)+$", L"ab", false},
    {L"^([^^a]|[^a])+$", L"ba", false},
    // Lazy quantifiers and look-ahead.
    {L"<b>.*?</b>x", L"<b>1</b><b>2</b>x", true},
    {L"a(?=b)", L"ac", false},
    {L"a(?!b)", L"ab", false},
    // Case is ignored in classes and ranges.
    {L"^[A-Z]+$", L"jpg", true},
    {L"^[^A-Z]+$", L"jpg", false},
    {L"^[a-z]+$", L"JPG", true},
    {L"\u00e9", L"\u00c9", false},  // case is folded for ASCII letters only
};

struct ReplacementCase {
    const wchar_t* text;
    const wchar_t* pattern;
    const wchar_t* replacement;
    const wchar_t* expected;  // RegReplace(text, pattern, replacement)
};

inline constexpr ReplacementCase kReplacementCases[] = {
    {L"ab", L"(a)(b)", L"$2$1", L"ba"},
    {L"ab", L"(a)(b)", L"[$&]", L"[ab]"},
    {L"ab", L"(a)(b)", L"$$1", L"$1"},
    {L"xaby", L"ab", L"<$`|$'>", L"x<x|y>y"},
    {L"ab", L"(a)(b)", L"$0", L"$0"},   // $0 is no reference
    {L"ab", L"(a)(b)", L"$3", L"$3"},   // a missing group stays as written
    {L"ab", L"(a)(b)", L"$10", L"a0"},  // no group 10: group 1, then "0"
    {L"ab", L"(a)(b)", L"$01", L"a"},   // two-digit form of group 1
    {L"ab", L"(a)(b)", L"$", L"$"},
    {L"ab", L"(a)(b)", L"$x", L"$x"},
    {L"abcdefghijk", L"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", L"$11$10$1", L"kja"},
    {L"b", L"(a)?b", L"[$1]", L"[]"},                             // a group that took no part is empty
    {L"a.png", L"(a)", L"C:\\dir\\$1\\n", L"C:\\dir\\a\\n.png"},  // backslashes are text
    {L"x", L"x", L"\\$&", L"\\x"},
};

}  // namespace pelmora::fixtures
