#pragma once
// Listing the matches of a pattern with their groups, through the project's pattern functions
// (ignore-case, global), so every caller sees exactly the matches RegReplace would replace.
#include <string>
#include <vector>

namespace pelmora {

// One piece of a text split by a pattern: either text between matches or one match.
struct MatchSegment {
    bool matched = false;
    std::wstring text;                // the piece itself (the whole match for a match)
    std::vector<std::wstring> groups; // groups 1..groupCount of a match; "" for a group that took no part
};

// The text cut into alternating unmatched and matched pieces, in order; joining every
// `text` gives the input back. `groupCount` is how many groups to collect; it must not
// exceed the pattern's own count (a missing group would come back as literal "$n"). Noncharacters U+FDD0..U+FDD2 are used as
// internal markers and are dropped from the text beforehand.
std::vector<MatchSegment> SplitByMatches(const std::wstring& text, const std::wstring& pattern, int groupCount);

// Only the matches of SplitByMatches.
std::vector<MatchSegment> ListMatches(const std::wstring& text, const std::wstring& pattern, int groupCount);

// The text with every regular-expression special character escaped, for putting literal
// text into a pattern.
std::wstring EscapePatternText(const std::wstring& text);

// The text with "$" doubled, for putting literal text into a replacement.
std::wstring EscapeReplacementText(const std::wstring& text);

}  // namespace pelmora
