#include "activex/core/css/merge_css_steps.h"

#include "activex/core/css/rule_table.h"
#include "activex/core/match_split/match_split.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

// Class values become double-quoted and style values double-quoted with single quotes
// inside, so the rule patterns below only need to know one attribute form.
std::wstring NormaliseAttributes(std::wstring html) {
    html =
        RegReplace(html, LR"re((<[^>]*?)(\sclass\s*=\s*)('?)([a-zA-Z0-9]+)\3([^>]*?>))re", LR"re($1 class="$4"$5)re");
    html = RegReplaceAll(html, LR"re((<[^>]*?\sstyle\s*=\s*'[^>']*?)"([^>']*?'[^>]*?>))re", L"$1RIRADIRARAR$2");
    html = RegReplace(html, LR"re((<[^>]*?)(\sstyle\s*=\s*)'([^>']*?)'([^>]*?>))re", LR"re($1 style="$3"$4)re");
    return RegReplaceAll(html, LR"re((<[^>]*?)RIRADIRARAR([^>]*?>))re", L"$1'$2");
}

enum class Pass { TagWithClass, Class, Tag };

bool IsLettersOnly(const std::wstring& key) {
    if (key.empty()) return false;
    for (wchar_t c : key)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) return false;
    return true;
}

// The pattern selecting the elements of `key` in this pass, or "" when the pass skips the key.
std::wstring PatternFor(Pass pass, const std::wstring& key) {
    const size_t dot = key.find(L'.');
    switch (pass) {
        case Pass::TagWithClass:
            if (key.find(L'.', 1) == std::wstring::npos) return L"";
            return L"(<" + EscapePatternText(key.substr(0, dot)) + LR"re()(?=\s)([^>]*\sclass=")re" +
                   EscapePatternText(key.substr(dot + 1)) + LR"re("[^>]*?>))re";
        case Pass::Class:
            if (key.empty() || key[0] != L'.') return L"";
            return LR"re((<[a-zA-Z]+?)(?=\s)([^>]*\sclass=")re" + EscapePatternText(key.substr(1)) +
                   LR"re("[^>]*?>))re";
        case Pass::Tag:
            if (!IsLettersOnly(key)) return L"";
            return L"(<" + key + LR"re()(?=[\s>])([^>]*?>))re";
    }
    return L"";
}

// Each applied rule puts its style attribute right after the tag name; running the passes
// tag-with-class, class, tag leaves them in the order tag; class; tag-with-class.
std::wstring ApplyRules(std::wstring html, Collection& rules) {
    for (Pass pass : {Pass::TagWithClass, Pass::Class, Pass::Tag}) {
        for (int32_t position = rules.Count(); position >= 1; --position) {
            const std::wstring pattern = PatternFor(pass, rules.Key(position));
            if (pattern.empty()) continue;
            html = RegReplace(html, pattern,
                              LR"re($1 style=")re" + EscapeReplacementText(rules.Item(position)) + LR"re("$2)re");
            rules.RemoveItem(position);
        }
    }
    return html;
}

std::wstring MergeAndClean(std::wstring html) {
    html =
        RegReplaceAll(html, LR"re((<[a-zA-Z]+?)(?=\s)([^>]*)\sstyle="([^">]*?)"([^>]*)\sstyle="([^">]*?)"([^>]*>))re",
                      LR"re($1$2 style="$3;$5" $4 $6)re");
    return RegReplace(html, LR"re((<[^>]*?)\sclass="[^">]*"([^>]*>))re", L"$1$2");
}

}  // namespace

std::wstring MergeCssStepByStep(std::wstring html, std::wstring css) {
    Collection rules = ReadStyleRules(std::move(css));
    if (rules.Count() == 0) return html;
    html = NormaliseAttributes(std::move(html));
    html = ApplyRules(std::move(html), rules);
    return MergeAndClean(std::move(html));
}

}  // namespace pelmora
