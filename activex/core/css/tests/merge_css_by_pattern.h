#pragma once
// MergeCss and MergeStyleAttribute as the patterns they were first written with: the reference
// the one-pass forms are checked against, in the tests and the differential fuzz target. Every
// pattern here searches the whole text again for each tag's rule; never used by the inliner.
#include <algorithm>
#include <string>

#include "activex/core/css/rule_table.h"
#include "activex/core/general/text_functions.h"
#include "activex/core/match_split/match_split.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora::test {

inline std::wstring WithSingleQuotes(std::wstring text) {
    std::replace(text.begin(), text.end(), L'"', L'\'');
    return text;
}

inline std::wstring MergeStyleAttributeByPattern(const std::wstring& tag, const std::wstring& declarations) {
    if (RegTest(LR"(\sstyle\s*=\s*['"])", tag)) {
        const auto matches = RegExecute(tag, LR"(([^>]+?\sstyle\s*=)\s*(['"])([^>]*?)\2([^>]*?>))");
        if (!matches.empty()) {
            const RegExpMatch& m = matches.front();
            return tag.substr(0, m.position) + m.groups[0] + L"\"" + WithSingleQuotes(declarations) + L";" +
                   WithSingleQuotes(m.groups[2]) + L"\"" + m.groups[3] + tag.substr(m.position + m.value.size());
        }
    }
    return tag.substr(0, tag.size() - 1) + L" style=\"" + WithSingleQuotes(declarations) + L"\">";
}

// Every match of `pattern` replaced at once by what `rebuild` makes of it.
template <typename Rebuild>
std::wstring ReplaceEachMatch(const std::wstring& text, const std::wstring& pattern, Rebuild rebuild) {
    std::wstring out;
    size_t copied = 0;
    for (const RegExpMatch& m : RegExecute(text, pattern)) {
        out.append(text, copied, m.position - copied);
        out += rebuild(m);
        copied = m.position + m.value.size();
    }
    return out.append(text, copied, std::wstring::npos);
}

inline std::wstring MergeCssByPattern(const std::wstring& html, const std::wstring& css) {
    const Collection rules = ReadStyleRules(css, DoubleQuotes::Kept);
    std::wstring out = ReplaceEachMatch(
        html, LR"(<([a-zA-Z]+?)(?=\s)([^>]*)(\sclass\s*=\s*)(["']?)([\w]+)\4([^>]*?)>)", [&](const RegExpMatch& m) {
            std::wstring tag = L"<" + m.groups[0] + m.groups[1] + m.groups[5] + L">";
            const std::wstring className = ToLowerText(m.groups[4]);
            for (const std::wstring& key : {ToLowerText(m.groups[0]) + L"." + className, L"." + className}) {
                const int32_t position = rules.KeyIndex(key);
                if (position != -1) tag = MergeStyleAttributeByPattern(tag, rules.Item(position));
            }
            return tag;
        });
    for (int32_t position = 1; position <= rules.Count(); ++position) {
        const std::wstring& key = rules.Key(position);
        if (key.find_first_of(L".<>") != std::wstring::npos) continue;
        out = ReplaceEachMatch(out, L"<" + EscapePatternText(key) + LR"((?=\s)[^>]*?>)", [&](const RegExpMatch& m) {
            return MergeStyleAttributeByPattern(m.value, rules.Item(position));
        });
    }
    return out;
}

}  // namespace pelmora::test
