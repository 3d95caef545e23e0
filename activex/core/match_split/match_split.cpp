#include "match_split.h"

#include "reg_exp.h"

namespace pelmora {
namespace {

// Noncharacters never appear in interchanged text, so they can frame the matches
// inside one replacement pass.
constexpr wchar_t kMatchStart = L'\xFDD0';
constexpr wchar_t kGroupStart = L'\xFDD1';
constexpr wchar_t kMatchEnd = L'\xFDD2';

bool IsMarker(wchar_t c) { return c == kMatchStart || c == kGroupStart || c == kMatchEnd; }

}  // namespace

std::vector<MatchSegment> SplitByMatches(const std::wstring& text, const std::wstring& pattern, int groupCount) {
    std::wstring clean;
    clean.reserve(text.size());
    for (wchar_t c : text)
        if (!IsMarker(c)) clean += c;

    std::wstring replacement(1, kMatchStart);
    replacement += L"$&";
    for (int g = 1; g <= groupCount; ++g) {
        replacement += kGroupStart;
        replacement += L"$" + std::to_wstring(g);
    }
    replacement += kMatchEnd;
    const std::wstring framed = RegReplace(clean, pattern, replacement);

    std::vector<MatchSegment> segments;
    size_t pos = 0;
    while (pos < framed.size()) {
        const size_t start = framed.find(kMatchStart, pos);
        if (start != pos) {
            MatchSegment plain;
            plain.text = framed.substr(pos, start == std::wstring::npos ? std::wstring::npos : start - pos);
            segments.push_back(std::move(plain));
            if (start == std::wstring::npos) break;
        }
        MatchSegment match;
        match.matched = true;
        size_t cursor = start + 1;
        std::wstring* field = &match.text;
        while (cursor < framed.size() && framed[cursor] != kMatchEnd) {
            if (framed[cursor] == kGroupStart) {
                match.groups.emplace_back();
                field = &match.groups.back();
            } else {
                *field += framed[cursor];
            }
            ++cursor;
        }
        segments.push_back(std::move(match));
        pos = cursor + 1;
    }
    return segments;
}

std::vector<MatchSegment> ListMatches(const std::wstring& text, const std::wstring& pattern, int groupCount) {
    std::vector<MatchSegment> matches;
    for (MatchSegment& segment : SplitByMatches(text, pattern, groupCount))
        if (segment.matched) matches.push_back(std::move(segment));
    return matches;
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
