#include "activex/core/css/rule_table.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "activex/core/general/text_functions.h"
#include "activex/core/regex/match_folding.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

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

void ForEachStyleRule(
    const std::wstring& css,
    const std::function<void(const std::wstring& selectors, const std::wstring& declarations)>& onRule) {
    const size_t size = css.size();
    for (size_t p = 0; p < size;) {
        if (!IsPatternLetter(css[p]) && css[p] != L'.' && css[p] != L'#') {
            ++p;
            continue;
        }
        // Every start before the first brace sees the same rest: the brace decides for them all.
        const size_t open = css.find_first_of(L"{}", p + 1);
        if (open == std::wstring::npos) break;
        if (css[open] == L'}') {
            p = open + 1;
            continue;
        }
        const size_t close = css.find(L'}', open + 1);
        if (close == std::wstring::npos) break;  // no later rule has an end either
        if (close == open + 1) {                 // no declaration text
            p = open + 1;
            continue;
        }
        onRule(css.substr(p, open - p), css.substr(open + 1, close - open - 1));
        p = close + 1;
    }
}

Collection ReadStyleRules(std::wstring css, DoubleQuotes quotes) {
    css = RegReplace(std::move(css), L"</?style>", L"");
    if (quotes == DoubleQuotes::MadeSingle) std::replace(css.begin(), css.end(), L'"', L'\'');

    Collection rules;
    // Each selector's declarations are joined here, by its position in the table, and written
    // into the table once at the end: joined in the table, the selector's whole item would be
    // copied again at each of its rules, which grows with the square of the rules.
    std::vector<std::wstring> joined;
    ForEachStyleRule(css, [&](const std::wstring& selectors, const std::wstring& declarationText) {
        const std::wstring declarations = CleanDeclarations(declarationText);
        for (const std::wstring& piece : SplitText(selectors, L",")) {
            const std::wstring selector = CleanSelector(piece);
            if (selector.empty()) continue;
            const int32_t existing = rules.KeyIndex(selector);
            if (existing == -1) {
                rules.Add(std::wstring(), selector);
                joined.push_back(declarations);
            } else {
                std::wstring& item = joined[static_cast<size_t>(existing - 1)];
                item += L';';
                item += declarations;
            }
        }
    });
    for (size_t i = 0; i < joined.size(); ++i) {
        rules.SetItem(static_cast<int32_t>(i + 1), joined[i]);
        std::wstring().swap(joined[i]);  // the table holds it now
    }
    return rules;
}

}  // namespace pelmora
