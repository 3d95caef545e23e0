#include "activex/core/css/rule_table.h"

#include <algorithm>

#include "activex/core/general/text_functions.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

// A rule starts at the first letter, "." or "#" after the previous one; stray words before
// it (a comment, say) become part of its first selector, which then selects nothing.
const wchar_t kRulePattern[] = LR"re(([a-zA-Z\.\#][^\{\}]*?)\{([^\}]+?)\})re";

std::wstring CleanDeclarations(const std::wstring& text) {
    std::wstring joined;
    joined.reserve(text.size());
    for (wchar_t c : text)
        if (c != L'\r' && c != L'\n' && c != L'\t') joined += c;
    joined = TrimSpaces(joined);
    if (!joined.empty() && joined.back() == L';') joined.pop_back();
    return joined;
}

std::wstring CleanSelector(const std::wstring& text) {
    std::wstring spaced;  // each run of tabs as one space
    spaced.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\t')
            spaced += text[i];
        else if (i == 0 || text[i - 1] != L'\t')
            spaced += L' ';
    }
    std::wstring cleaned;
    cleaned.reserve(spaced.size());
    for (wchar_t c : spaced)
        if (c != L'\r' && c != L'\n') cleaned += c;
    return ToLowerText(TrimSpaces(cleaned));
}

}  // namespace

Collection ReadStyleRules(std::wstring css) {
    css = RegReplace(css, L"</?style>", L"");
    std::replace(css.begin(), css.end(), L'"', L'\'');

    Collection rules;
    for (const RegExpMatch& rule : RegExecute(css, kRulePattern)) {
        const std::wstring declarations = CleanDeclarations(rule.groups[1]);
        for (const std::wstring& piece : SplitText(rule.groups[0], L",")) {
            const std::wstring selector = CleanSelector(piece);
            if (selector.empty()) continue;
            const int32_t existing = rules.KeyIndex(selector);
            if (existing == -1)
                rules.Add(declarations, selector);
            else
                rules.SetItem(existing, rules.Item(existing) + L";" + declarations);
        }
    }
    return rules;
}

}  // namespace pelmora
