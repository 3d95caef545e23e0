/*
 * Cuts a text at its pattern matches and escapes literal text for patterns and replacements. The
 * split walks the matches once, with a cursor standing just behind the last piece taken.
 */
#include "activex/core/match_split/match_split.h"

#include "activex/core/regex/reg_exp.h"

namespace pelmora {

std::vector<MatchSegment> SplitByMatches(const std::wstring& text, const std::wstring& pattern) {
    std::vector<MatchSegment> segments;
    size_t copied = 0;
    for (RegExpMatch& match : RegExecute(text, pattern)) {
        // Adjacent matches leave no gap and so no empty piece: "xx" cut at "x" gives two matches
        // and nothing else.
        if (match.position > copied)
            segments.push_back(MatchSegment{false, text.substr(copied, match.position - copied), {}});
        // Has to come before the next line, which moves the value away.
        copied = match.position + match.value.size();
        segments.push_back(MatchSegment{true, std::move(match.value), std::move(match.groups)});
    }
    if (copied < text.size()) segments.push_back(MatchSegment{false, text.substr(copied), {}});
    return segments;
}

std::wstring EscapePatternText(const std::wstring& text) {
    static const std::wstring kSpecial = L"\\^$.|?*+()[]{}";
    std::wstring escaped;
    escaped.reserve(text.size() * 2);
    for (wchar_t c : text) {
        if (kSpecial.find(c) != std::wstring::npos) escaped += L'\\';
        escaped += c;
    }
    return escaped;
}

std::wstring EscapeReplacementText(const std::wstring& text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'$') escaped += L'$';
        escaped += c;
    }
    return escaped;
}

}  // namespace pelmora
