#include "activex/core/regex/pattern_translation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "activex/core/regex/any_character_group.h"
#include "activex/core/regex/pattern_characters.h"
#include "activex/core/regex/reg_exp_error.h"

namespace pelmora::regex_detail {
namespace {

using Range = std::pair<uint32_t, uint32_t>;
using RangeSet = std::vector<Range>;

// Largest character a wide string holds: U+FFFF with 16-bit wchar_t, U+10FFFF otherwise.
constexpr uint32_t kMaxChar = std::numeric_limits<wchar_t>::max() > 0x10FFFF
                                  ? 0x10FFFF
                                  : static_cast<uint32_t>(std::numeric_limits<wchar_t>::max());

const RangeSet kDigit = {{'0', '9'}};
const RangeSet kWord = {{'0', '9'}, {'A', 'Z'}, {'_', '_'}, {'a', 'z'}};
const RangeSet kSpace(std::begin(kScriptSpaceRanges), std::end(kScriptSpaceRanges));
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
    static const std::wstring wordClass = Class(kWord);
    static const std::wstring boundary =
        L"(?:(?<=" + wordClass + L")(?!" + wordClass + L")|(?<!" + wordClass + L")(?=" + wordClass + L"))";
    return boundary;
}

const std::wstring& NotWordBoundary() {
    static const std::wstring wordClass = Class(kWord);
    static const std::wstring boundary =
        L"(?:(?<=" + wordClass + L")(?=" + wordClass + L")|(?<!" + wordClass + L")(?!" + wordClass + L"))";
    return boundary;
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
    Translator(const std::wstring& pattern, int groups) : pattern_(pattern), groups_(groups) {}

    std::wstring Run() {
        while (position_ < pattern_.size()) {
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
        const wchar_t c = pattern_[position_];
        switch (c) {
            case '\\':
                Escape();
                return;
            case '(':
                if (AnyCharacterGroupRewritten()) return;
                out_ += c;
                break;
            case '[':
                OpenClass();
                return;
            case '.':
                out_ += L"[^" + Members(kLineTerminator) + L"]";
                break;
            case '{': {
                const size_t length = QuantifierLength(pattern_, position_);
                if (length) {
                    out_.append(pattern_, position_, length);
                    position_ += length;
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
        ++position_;
    }

    void OpenClass() {
        // "[]" matches nothing and "[^]" any character, where Boost would read a literal "]".
        if (pattern_.compare(position_, 2, L"[]") == 0) {
            out_ += L"(?!)";
            position_ += 2;
            return;
        }
        // "[^]" and the usual "any character" idioms: one range instead of a set and its complement.
        if (const size_t length = AnyCharacterClassLength(pattern_, position_)) {
            out_ += AnyCharacter();
            position_ += length;
            return;
        }
        inClass_ = true;
        out_ += '[';
        ++position_;
        if (position_ < pattern_.size() && pattern_[position_] == '^') {
            out_ += '^';
            ++position_;
        }
    }

    static std::wstring AnyCharacter() { return L"[" + Members({{0, kMaxChar}}) + L"]"; }

    // A group that matches any one character ("([^a]|a)", "(?:\\s|\\S)") becomes the class
    // of every character, so that repeating it needs no backtracking memory. A repeated
    // capturing group becomes a repeated class followed by the group around one more
    // character: the same matches tried in the same order, with the group still holding the
    // character of the last repetition, and taking no part after none ("(?:...)?").
    bool AnyCharacterGroupRewritten() {
        const AnyCharacterGroup group = FindAnyCharacterGroup(pattern_, position_);
        if (!group.length) return false;
        const size_t after = position_ + group.length;
        const std::wstring any = AnyCharacter();
        Repetition r;
        const size_t quantifier = group.capturing ? ReadQuantifier(after, r) : 0;
        if (!quantifier || r.max <= 1) {
            // Nothing to rewrite: the group (or the class alone) stands, and a quantifier after
            // it is copied as usual.
            out_ += group.capturing ? L"(" + any + L")" : any;
            position_ = after;
            return true;
        }
        if (r.max < r.min || StartsQuantifier(after + quantifier))
            return false;  // left as written, for Boost to reject or to read as it always did
        const std::wstring lazy = r.lazy ? L"?" : L"";
        const size_t moreMax = r.max == kUnbounded ? kUnbounded : r.max - 1;
        const std::wstring repeated = any + RepeatText(r.min ? r.min - 1 : 0, moreMax) + lazy + L"(" + any + L")";
        out_ += r.min ? repeated : L"(?:" + repeated + L")?" + lazy;
        position_ = after + quantifier;
        return true;
    }

    static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

    struct Repetition {
        size_t min = 0, max = 0;  // kUnbounded: no upper limit
        bool lazy = false;
    };

    // The quantifier at `at` ("*", "+", "?", "{n}", "{n,}", "{n,m}", each perhaps followed by
    // the lazy "?"): its length, or 0 when there is none or its counts are too large to rewrite.
    size_t ReadQuantifier(size_t at, Repetition& r) const {
        if (at >= pattern_.size()) return 0;
        size_t length = 1;
        switch (pattern_[at]) {
            case '*':
                r = {0, kUnbounded};
                break;
            case '+':
                r = {1, kUnbounded};
                break;
            case '?':
                r = {0, 1};
                break;
            case '{': {
                length = QuantifierLength(pattern_, at);
                if (!length) return 0;
                size_t i = at + 1;
                if (!ReadCount(i, r.min)) return 0;
                r.max = r.min;
                if (pattern_[i] == ',') {
                    ++i;
                    r.max = kUnbounded;
                    if (pattern_[i] != '}' && !ReadCount(i, r.max)) return 0;
                }
                break;
            }
            default:
                return 0;
        }
        r.lazy = at + length < pattern_.size() && pattern_[at + length] == '?';
        return length + (r.lazy ? 1 : 0);
    }

    bool StartsQuantifier(size_t at) const {
        if (at >= pattern_.size()) return false;
        const wchar_t c = pattern_[at];
        return c == '*' || c == '+' || c == '?' || (c == '{' && QuantifierLength(pattern_, at));
    }

    // The count at `i`, advancing `i` past its digits; false for counts too large to be worth
    // rewriting (such a group keeps its quantifier as written).
    bool ReadCount(size_t& i, size_t& value) const {
        constexpr size_t kLargest = 100000;
        value = 0;
        for (; i < pattern_.size() && IsDigit(pattern_[i]); ++i) {
            value = value * 10 + static_cast<size_t>(pattern_[i] - '0');
            if (value > kLargest) return false;
        }
        return true;
    }

    static std::wstring RepeatText(size_t min, size_t max) {
        if (max == kUnbounded) return min == 0 ? L"*" : min == 1 ? L"+" : L"{" + std::to_wstring(min) + L",}";
        if (min == max) return L"{" + std::to_wstring(min) + L"}";
        return L"{" + std::to_wstring(min) + L"," + std::to_wstring(max) + L"}";
    }

    void ClassCharacter() {
        const wchar_t c = pattern_[position_];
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
        ++position_;
    }

    void Set(const RangeSet& set) { out_ += inClass_ ? Members(set) : Class(set); }

    void Escape() {
        if (position_ + 1 >= pattern_.size()) throw RegExpError("pattern ends with a backslash");
        const wchar_t e = pattern_[position_ + 1];
        position_ += 2;
        switch (e) {
            case 'd':
                Set(kDigit);
                return;
            case 'D':
                Set(Complement(kDigit));
                return;
            case 'w':
                Set(kWord);
                return;
            case 'W':
                Set(Complement(kWord));
                return;
            case 's':
                Set(kSpace);
                return;
            case 'S':
                Set(Complement(kSpace));
                return;
            case 'b':
                out_ += inClass_ ? Hex(8) : WordBoundary();
                return;
            case 'B':
                out_ += inClass_ ? Hex('B') : NotWordBoundary();
                return;
            case 'f':
                out_ += Hex(0x0C);
                return;
            case 'n':
                out_ += Hex(0x0A);
                return;
            case 'r':
                out_ += Hex(0x0D);
                return;
            case 't':
                out_ += Hex(0x09);
                return;
            case 'v':
                out_ += Hex(0x0B);
                return;
            case 'c':
                if (position_ < pattern_.size() && IsAsciiLetter(pattern_[position_])) {
                    out_ += Hex(static_cast<uint32_t>(pattern_[position_]) % 32);
                    ++position_;
                } else {
                    out_ += Hex('\\') + Hex('c');  // a lone "\c" stands for itself
                }
                return;
            case 'x':
                HexEscape(e, 2);
                return;
            case 'u':
                HexEscape(e, 4);
                return;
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
        if (HexRun(pattern_, position_, digits, value)) {
            out_ += Hex(value);
            position_ += digits;
        } else {
            out_ += Hex(static_cast<uint32_t>(letter));
        }
    }

    // "\N": a back-reference when the pattern has group N, else an octal escape (or the digit).
    void Digits(wchar_t first) {
        const size_t start = position_ - 1;
        if (!inClass_ && first != '0') {
            size_t end = start;
            long number = 0;
            while (end < pattern_.size() && IsDigit(pattern_[end]) && number <= groups_)
                number = number * 10 + (pattern_[end++] - '0');
            // Take the longest run of digits that names an existing group.
            while (end > start + 1 && number > groups_) {
                --end;
                number /= 10;
            }
            if (number <= groups_) {
                // A group that took no part matches the empty text, as in scripts.
                const std::wstring n = std::to_wstring(number);
                out_ += L"(?(" + n + L")\\g{" + n + L"})";
                position_ = end;
                return;
            }
        }
        if (first >= '8') {
            out_ += Hex(first);
            return;
        }
        uint32_t value = static_cast<uint32_t>(first - '0');
        size_t end = start + 1;
        while (end < pattern_.size() && end < start + 3 && pattern_[end] >= '0' && pattern_[end] <= '7' &&
               value * 8 + static_cast<uint32_t>(pattern_[end] - '0') <= 0377)
            value = value * 8 + static_cast<uint32_t>(pattern_[end++] - '0');
        out_ += Hex(value);
        position_ = end;
    }

    const std::wstring& pattern_;
    const int groups_;
    size_t position_ = 0;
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
