#include "activex/core/regex/any_character_group.h"

#include <string_view>
#include <vector>

#include "activex/core/regex/pattern_characters.h"

namespace pelmora::regex_detail {
namespace {

// Length of the class at `at`, up to its "]" ("[]" and "[^]" being whole classes), or 0 when
// the class does not end (the translation reports that).
size_t ClassLength(const std::wstring& p, size_t at) {
    if (p.compare(at, 2, L"[]") == 0) return 2;
    if (p.compare(at, 3, L"[^]") == 0) return 3;
    for (size_t i = at + 1; i < p.size(); ++i) {
        if (p[i] == '\\')
            ++i;
        else if (p[i] == ']')
            return i + 1 - at;
    }
    return 0;
}

// Length of the escape at `at` when it stands for one character, or a set of them, and means
// the same inside a class as outside; 0 for assertions (\b \B), back-references and octal
// escapes, and a lone "\c" (two characters).
size_t SingleCharacterEscapeLength(const std::wstring& p, size_t at) {
    if (at + 1 >= p.size()) return 0;
    const wchar_t e = p[at + 1];
    uint32_t value = 0;
    if (e == 'b' || e == 'B' || IsDigit(e)) return 0;
    if (e == 'c') return at + 2 < p.size() && IsAsciiLetter(p[at + 2]) ? 3 : 0;
    if (e == 'x' && HexRun(p, at + 2, 2, value)) return 4;
    if (e == 'u' && HexRun(p, at + 2, 4, value)) return 6;
    return 2;
}

// Length of the atom at `at` that matches one character, or 0 when it is anything else.
size_t SingleCharacterLength(const std::wstring& p, size_t at) {
    switch (p[at]) {
        case '[':
            return ClassLength(p, at);
        case '\\':
            return SingleCharacterEscapeLength(p, at);
        case '.':
            return 1;
        case '(':
        case ')':
        case '|':
        case '*':
        case '+':
        case '?':
        case '{':
        case '}':
        case ']':
        case '^':
        case '$':
            return 0;
        default:
            return 1;
    }
}

// True when `negated` is "[^B]" and `other` is "[B]", or B itself outside a class: the same
// members built the same way, one set the complement of the other whatever the case folding.
bool AreComplements(std::wstring_view negated, std::wstring_view other) {
    if (negated.size() < 4 || negated.substr(0, 2) != L"[^") return false;
    const std::wstring_view members = negated.substr(2, negated.size() - 3);
    if (members.front() == '^') return false;    // "[^^a]" is no complement of "[^a]"
    if (other == members) return other != L".";  // "." is a class of its own outside brackets
    return other.size() == members.size() + 2 && other.front() == '[' && other.substr(1, members.size()) == members;
}

bool CoverEveryCharacter(const std::vector<std::wstring_view>& alternatives) {
    for (const std::wstring_view a : alternatives) {
        if (AnyCharacterClassLength(a, 0) == a.size()) return true;
        for (const std::wstring_view b : alternatives) {
            if (AreComplements(a, b)) return true;
            // \s and \S, \d and \D, \w and \W: a set and its complement.
            if (a.size() == 2 && b.size() == 2 && a[0] == '\\' && b[0] == '\\' && a[1] != b[1] &&
                (a[1] | 0x20) == (b[1] | 0x20) && (a[1] == 's' || a[1] == 'd' || a[1] == 'w'))
                return true;
        }
    }
    return false;
}

}  // namespace

size_t AnyCharacterClassLength(std::wstring_view pattern, size_t at) {
    if (pattern.compare(at, 3, L"[^]") == 0) return 3;
    for (const wchar_t* idiom : {L"[\\s\\S]", L"[\\S\\s]", L"[\\d\\D]", L"[\\D\\d]", L"[\\w\\W]", L"[\\W\\w]"})
        if (pattern.compare(at, 6, idiom) == 0) return 6;
    return 0;
}

AnyCharacterGroup FindAnyCharacterGroup(const std::wstring& p, size_t at) {
    AnyCharacterGroup group;
    size_t i = at + 1;
    const bool capturing = p.compare(i, 1, L"?") != 0;
    if (!capturing) {
        if (p.compare(i, 2, L"?:") != 0) return group;  // look-ahead and the like
        i += 2;
    }
    std::vector<std::wstring_view> alternatives;
    while (true) {
        if (i >= p.size()) return group;
        const size_t length = SingleCharacterLength(p, i);
        if (!length) return group;
        alternatives.push_back(std::wstring_view(p).substr(i, length));
        i += length;
        if (i >= p.size()) return group;
        if (p[i] == ')') break;
        if (p[i] != '|') return group;
        ++i;
    }
    if (!CoverEveryCharacter(alternatives)) return group;
    group.length = i + 1 - at;
    group.capturing = capturing;
    return group;
}

}  // namespace pelmora::regex_detail
