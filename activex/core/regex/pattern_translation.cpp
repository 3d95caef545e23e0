#include "pattern_translation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "reg_exp.h"

namespace pelmora::regex_detail {
namespace {

using Range = std::pair<uint32_t, uint32_t>;
using RangeSet = std::vector<Range>;

// Largest character a wide string holds: U+FFFF with 16-bit wchar_t, U+10FFFF otherwise.
constexpr uint32_t kMaxChar =
    std::numeric_limits<wchar_t>::max() > 0x10FFFF ? 0x10FFFF : static_cast<uint32_t>(std::numeric_limits<wchar_t>::max());

const RangeSet kDigit = {{'0', '9'}};
const RangeSet kWord = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
const RangeSet kSpace = {{0x09, 0x0D}, {0x20, 0x20}, {0xA0, 0xA0}, {0x1680, 0x1680}, {0x180E, 0x180E},
                         {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F},
                         {0x3000, 0x3000}};
const RangeSet kLineTerminator = {{0x0A, 0x0A}, {0x0D, 0x0D}, {0x2028, 0x2029}};

std::wstring Hex(uint32_t c) {
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"\\x{%x}", static_cast<unsigned>(c));
    return buffer;
}

RangeSet Complement(const RangeSet& set) {
    RangeSet out;
    uint32_t next = 0;
    for (const Range& r : set) {
        if (r.first > kMaxChar) break;
        if (r.first > next) out.push_back({next, r.first - 1});
        next = r.second + 1;
    }
    if (next <= kMaxChar) out.push_back({next, kMaxChar});
    return out;
}

// Class members without brackets, for use inside a character class.
std::wstring Members(const RangeSet& set) {
    std::wstring out;
    for (const Range& r : set) {
        if (r.first > kMaxChar) break;
        out += Hex(r.first);
        if (r.second != r.first) out += L"-" + Hex(std::min(r.second, kMaxChar));
    }
    return out;
}

std::wstring Class(const RangeSet& set) { return L"[" + Members(set) + L"]"; }

const std::wstring& WordBoundary() {
    static const std::wstring w = Class(kWord);
    static const std::wstring s = L"(?:(?<=" + w + L")(?!" + w + L")|(?<!" + w + L")(?=" + w + L"))";
    return s;
}

const std::wstring& NotWordBoundary() {
    static const std::wstring w = Class(kWord);
    static const std::wstring s = L"(?:(?<=" + w + L")(?=" + w + L")|(?<!" + w + L")(?!" + w + L"))";
    return s;
}

bool IsHex(wchar_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsDigit(wchar_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(wchar_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HexRun(const std::wstring& p, size_t at, size_t count, uint32_t& value) {
    if (at + count > p.size()) return false;
    value = 0;
    for (size_t k = 0; k < count; ++k) {
        const wchar_t c = p[at + k];
        if (!IsHex(c)) return false;
        value = value * 16 + static_cast<uint32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return true;
}

// "{n}", "{n,}" or "{n,m}" at `at`: its length, or 0 when the brace is a literal.
size_t QuantifierLength(const std::wstring& p, size_t at) {
    size_t i = at + 1;
    const size_t firstDigit = i;
    while (i < p.size() && IsDigit(p[i])) ++i;
    if (i == firstDigit) return 0;
    if (i < p.size() && p[i] == ',') {
        ++i;
        while (i < p.size() && IsDigit(p[i])) ++i;
    }
    return i < p.size() && p[i] == '}' ? i + 1 - at : 0;
}

class Translator {
public:
    Translator(const std::wstring& pattern, int groups) : p_(pattern), groups_(groups) {}

    std::wstring Run() {
        while (i_ < p_.size()) {
            if (inClass_)
                ClassCharacter();
            else
                OuterCharacter();
        }
        if (inClass_) throw RegExpError("unterminated character class in pattern");
        return out_;
    }

private:
    void OuterCharacter() {
        const wchar_t c = p_[i_];
        switch (c) {
        case '\\':
            Escape();
            return;
        case '[':
            OpenClass();
            return;
        case '.':
            out_ += L"[^" + Members(kLineTerminator) + L"]";
            break;
        case '{': {
            const size_t length = QuantifierLength(p_, i_);
            if (length) {
                out_.append(p_, i_, length);
                i_ += length;
                return;
            }
            out_ += Hex(c);
            break;
        }
        case '}':
        case ']':
            out_ += Hex(c);
            break;
        default:
            out_ += c;
        }
        ++i_;
    }

    void OpenClass() {
        // "[]" matches nothing and "[^]" any character, where Boost would read a literal "]".
        if (p_.compare(i_, 2, L"[]") == 0) {
            out_ += L"(?!)";
            i_ += 2;
            return;
        }
        if (p_.compare(i_, 3, L"[^]") == 0) {
            out_ += AnyCharacter();
            i_ += 3;
            return;
        }
        // The usual "any character" idiom: one range instead of a set and its complement.
        for (const wchar_t* idiom : {L"[\\s\\S]", L"[\\S\\s]", L"[\\d\\D]", L"[\\D\\d]", L"[\\w\\W]", L"[\\W\\w]"}) {
            if (p_.compare(i_, 6, idiom) == 0) {
                out_ += AnyCharacter();
                i_ += 6;
                return;
            }
        }
        inClass_ = true;
        out_ += '[';
        ++i_;
        if (i_ < p_.size() && p_[i_] == '^') {
            out_ += '^';
            ++i_;
        }
    }

    static std::wstring AnyCharacter() { return L"[" + Members({{0, kMaxChar}}) + L"]"; }

    void ClassCharacter() {
        const wchar_t c = p_[i_];
        if (c == '\\') {
            Escape();
            return;
        }
        if (c == ']') {
            inClass_ = false;
            out_ += c;
        } else if (c == '[') {
            out_ += Hex(c);  // Boost would start "[:alpha:]" and the like
        } else {
            out_ += c;
        }
        ++i_;
    }

    void Set(const RangeSet& set) { out_ += inClass_ ? Members(set) : Class(set); }

    void Escape() {
        if (i_ + 1 >= p_.size()) throw RegExpError("pattern ends with a backslash");
        const wchar_t e = p_[i_ + 1];
        i_ += 2;
        switch (e) {
        case 'd': Set(kDigit); return;
        case 'D': Set(Complement(kDigit)); return;
        case 'w': Set(kWord); return;
        case 'W': Set(Complement(kWord)); return;
        case 's': Set(kSpace); return;
        case 'S': Set(Complement(kSpace)); return;
        case 'b': out_ += inClass_ ? Hex(8) : WordBoundary(); return;
        case 'B': out_ += inClass_ ? Hex('B') : NotWordBoundary(); return;
        case 'f': out_ += Hex(0x0C); return;
        case 'n': out_ += Hex(0x0A); return;
        case 'r': out_ += Hex(0x0D); return;
        case 't': out_ += Hex(0x09); return;
        case 'v': out_ += Hex(0x0B); return;
        case 'c':
            if (i_ < p_.size() && IsAsciiLetter(p_[i_])) {
                out_ += Hex(static_cast<uint32_t>(p_[i_]) % 32);
                ++i_;
            } else {
                out_ += Hex('\\') + Hex('c');  // a lone "\c" stands for itself
            }
            return;
        case 'x': HexEscape(e, 2); return;
        case 'u': HexEscape(e, 4); return;
        default:
            break;
        }
        if (IsDigit(e)) {
            Digits(e);
            return;
        }
        out_ += Hex(static_cast<uint32_t>(e));  // identity escape: the character itself
    }

    // "\xHH" or "\uHHHH" after its letter: the character; without its digits, the letter itself.
    void HexEscape(wchar_t letter, size_t digits) {
        uint32_t value = 0;
        if (HexRun(p_, i_, digits, value)) {
            out_ += Hex(value);
            i_ += digits;
        } else {
            out_ += Hex(static_cast<uint32_t>(letter));
        }
    }

    // "\N": a back-reference when the pattern has group N, else an octal escape (or the digit).
    void Digits(wchar_t first) {
        const size_t start = i_ - 1;
        if (!inClass_ && first != '0') {
            size_t end = start;
            long number = 0;
            while (end < p_.size() && IsDigit(p_[end]) && number <= groups_) number = number * 10 + (p_[end++] - '0');
            // Take the longest run of digits that names an existing group.
            while (end > start + 1 && number > groups_) {
                --end;
                number /= 10;
            }
            if (number <= groups_) {
                // A group that took no part matches the empty text, as in scripts.
                const std::wstring n = std::to_wstring(number);
                out_ += L"(?(" + n + L")\\g{" + n + L"})";
                i_ = end;
                return;
            }
        }
        if (first >= '8') {
            out_ += Hex(first);
            return;
        }
        uint32_t value = static_cast<uint32_t>(first - '0');
        size_t end = start + 1;
        while (end < p_.size() && end < start + 3 && p_[end] >= '0' && p_[end] <= '7' &&
               value * 8 + static_cast<uint32_t>(p_[end] - '0') <= 0377)
            value = value * 8 + static_cast<uint32_t>(p_[end++] - '0');
        out_ += Hex(value);
        i_ = end;
    }

    const std::wstring& p_;
    const int groups_;
    size_t i_ = 0;
    bool inClass_ = false;
    std::wstring out_;
};

}  // namespace

int CountCapturingGroups(const std::wstring& pattern) {
    int groups = 0;
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            if (pattern.compare(i, 2, L"[]") == 0)
                i += 1;
            else if (pattern.compare(i, 3, L"[^]") == 0)
                i += 2;
            else
                inClass = true;
        } else if (c == '(' && (i + 1 >= pattern.size() || pattern[i + 1] != '?')) {
            ++groups;
        }
    }
    return groups;
}

std::wstring TranslateScriptPattern(const std::wstring& pattern) {
    return Translator(pattern, CountCapturingGroups(pattern)).Run();
}

}  // namespace pelmora::regex_detail
