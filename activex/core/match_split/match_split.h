#pragma once
// Pattern helpers over the project's pattern functions (ignore-case, global): a text cut at
// the matches of a pattern, and escaping literal text for patterns and replacements.
#include <string>
#include <vector>

namespace pelmora {

// One piece of a text split by a pattern: either text between matches or one match.
struct MatchSegment {
    bool matched = false;
    std::wstring text;                 // the piece itself (the whole match for a match)
    std::vector<std::wstring> groups;  // every group of a match; "" for a group that took no part
};

// The text cut into unmatched and matched pieces, in order, at the matches RegReplace would
// replace; joining every `text` gives the input back.
std::vector<MatchSegment> SplitByMatches(const std::wstring& text, const std::wstring& pattern);

// The text with every regular-expression special character escaped, for putting literal
// text into a pattern.
std::wstring EscapePatternText(const std::wstring& text);

// The text with "$" doubled, for putting literal text into a replacement.
std::wstring EscapeReplacementText(const std::wstring& text);

}  // namespace pelmora
