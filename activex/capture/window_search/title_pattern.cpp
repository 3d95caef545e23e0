/*
 * Turns the pattern into a list of elements, then walks text and elements together with two
 * indexes. Every element except a run takes exactly one character, so only a run leaves a choice:
 * it first takes nothing and grows by one character whenever a later element fails. Nothing is
 * kept between calls, and the pattern is parsed anew each time.
 */
#include "activex/capture/window_search/title_pattern.h"

#include <vector>

namespace pelmora {

namespace {

// One pattern element: a literal, "?", "#", "*", or a bracket list.
struct Element {
    enum Kind { kLiteral, kAny, kDigit, kRun, kList } kind = kLiteral;
    wchar_t literal = 0;
    bool negated = false;
    // Inclusive pairs; a single character is stored as a range from itself to itself.
    std::vector<std::pair<wchar_t, wchar_t>> ranges;

    bool Matches(wchar_t c) const {
        switch (kind) {
            case kLiteral:
                return c == literal;
            case kAny:
                return true;
            case kDigit:
                return c >= L'0' && c <= L'9';
            case kList: {
                bool inList = false;
                // Compares character codes, so a reversed range such as "z-a" contains nothing.
                for (const auto& range : ranges) inList = inList || (c >= range.first && c <= range.second);
                return inList != negated;
            }
            case kRun:
                return true;
        }
        return false;
    }
};

std::vector<Element> Parse(const std::wstring& pattern) {
    std::vector<Element> elements;
    for (size_t i = 0; i < pattern.size(); ++i) {
        Element e;
        const wchar_t c = pattern[i];
        if (c == L'?') {
            e.kind = Element::kAny;
        } else if (c == L'#') {
            e.kind = Element::kDigit;
        } else if (c == L'*') {
            e.kind = Element::kRun;
        } else if (c == L'[' && pattern.find(L']', i + 1) != std::wstring::npos) {
            // The search starts right after the bracket, so "[]" is an empty list that matches no
            // character and "[!]" matches any one.
            const size_t close = pattern.find(L']', i + 1);
            size_t j = i + 1;
            e.kind = Element::kList;
            if (j < close && pattern[j] == L'!') {
                e.negated = true;
                ++j;
            }
            while (j < close) {
                // A hyphen makes a range only with a character on both sides inside the brackets:
                // "[a-]" lists "a" and "-".
                if (j + 2 < close && pattern[j + 1] == L'-') {
                    e.ranges.push_back({pattern[j], pattern[j + 2]});
                    j += 3;
                } else {
                    e.ranges.push_back({pattern[j], pattern[j]});
                    ++j;
                }
            }
            // The loop's own increment then steps past the closing bracket.
            i = close;
        } else {
            e.literal = c;
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

}  // namespace

// Greedy matching with one back-track point, the last "*": linear in practice, never exponential.
bool MatchesTitlePattern(const std::wstring& text, const std::wstring& pattern) {
    const std::vector<Element> elements = Parse(pattern);
    size_t t = 0, p = 0;
    size_t starP = std::wstring::npos, starT = 0;
    while (t < text.size()) {
        if (p < elements.size() && elements[p].kind == Element::kRun) {
            // A new run replaces the remembered one. Earlier runs need no retry, because what
            // follows them was already matched as early as possible, leaving the most text for the
            // rest.
            starP = p++;
            starT = t;
        } else if (p < elements.size() && elements[p].Matches(text[t])) {
            ++p;
            ++t;
        } else if (starP != std::wstring::npos) {
            // Lets the last run take one more character and retries. For "aab" and "*ab", the "b"
            // fails at the second "a", so the run takes the first "a" and "ab" then matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < elements.size() && elements[p].kind == Element::kRun) ++p;
    // The text is used up, so any element left other than a run lacks its character: "a" does not
    // match "ab".
    return p == elements.size();
}

}  // namespace pelmora
