#pragma once
// Pattern work on HTML and CSS text: ignore-case, global, single-line matching with
// script (ECMAScript) regular-expression syntax and script replacement rules ($1..$99, $&, $$).
#include <string>
#include <vector>

#include "activex/core/regex/reg_exp_error.h"

namespace pelmora {

// Every match replaced, scanning from the start.
std::wstring RegReplace(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement);
// The same for a text the caller gives up: when nothing matches it comes back as it was, not copied.
std::wstring RegReplace(std::wstring&& text, const std::wstring& pattern, const std::wstring& replacement);
// RegReplace repeated until a pass changes nothing.
std::wstring RegReplaceAll(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement);
// Group `group` (0 = first capturing group) of the first match, or "" when there is no match.
std::wstring RegSubMatch(const std::wstring& text, const std::wstring& pattern, int group);
// True when the pattern matches anywhere in the text. Note the argument order.
bool RegTest(const std::wstring& pattern, const std::wstring& text);

struct RegExpMatch {
    size_t position = 0;               // where the match starts in the text
    std::wstring value;                // the matched text
    std::vector<std::wstring> groups;  // every capturing group; "" for one that took no part
};
// Every match in order, as a global search lists them (the matches RegReplace replaces).
std::vector<RegExpMatch> RegExecute(const std::wstring& text, const std::wstring& pattern);

}  // namespace pelmora
