#pragma once
// Script replacement text: $1..$99, $&, $`, $' and $$; everything else, backslashes
// included, is copied as it stands.
#include <string>

namespace pelmora::regex_detail {

// Access to the current match, independent of the engine.
struct MatchView {
    const std::wstring* text;     // the whole subject text
    size_t matchStart, matchEnd;  // the match
    int groupCount;               // capturing groups of the pattern
    // Group `n` (1-based) appended to `out`; nothing when it took no part in the match.
    virtual void AppendGroup(int n, std::wstring& out) const = 0;

protected:
    ~MatchView() = default;
};

void AppendReplacement(const std::wstring& replacement, const MatchView& match, std::wstring& out);

}  // namespace pelmora::regex_detail
