#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/text_search.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

const wchar_t kCrLf[] = L"\r\n";

// Every "<style>...</style>" element (opening tag without attributes), in order, joined by CR LF.
// Same matches as the lazy pattern <style>[\s\S]+?</style>: at least one character inside.
std::wstring GatherStyleElements(const std::wstring& head) {
    const std::wstring open = L"<style>";
    const std::wstring close = L"</style>";
    std::wstring gathered;
    bool first = true;
    size_t from = 0;
    for (;;) {
        const size_t start = FindNoCase(head, open, from);
        if (start == std::wstring::npos) break;
        const size_t end = FindNoCase(head, close, start + open.size() + 1);
        if (end == std::wstring::npos) break;
        if (!first) gathered += kCrLf;
        first = false;
        gathered.append(head, start, end + close.size() - start);
        from = end + close.size();
    }
    return gathered;
}

std::wstring PageRuleValue(const std::wstring& style, const std::wstring& property) {
    return RegSubMatch(style, LR"(@page\s[^\{]+?\{[^\}]*?)" + property + LR"(:([^;\}]+);[^\}]*?\})", 0);
}

}  // namespace

StyleText ReadStyleText(const std::wstring& head, const WordHtmlOptions& options, const WordHtmlDialectRules& rules) {
    const std::wstring officeBlocksGone = RemoveMatches(head, LR"(<!--\[if gte mso [0-9]+\]>[\s\S]+?<!\[endif\]-->)");

    StyleText result;
    std::wstring& s = result.text;
    s = RemoveMatches(GatherStyleElements(officeBlocksGone), LR"(</?style>)");

    result.pageSize = PageRuleValue(s, L"size");
    result.pageMargin = PageRuleValue(s, L"margin");
    if (rules.readsSingleMarginValues && result.pageMargin.empty()) {
        result.pageMargin = PageRuleValue(s, L"margin-top") + L" " + PageRuleValue(s, L"margin-right") + L" " +
                            PageRuleValue(s, L"margin-bottom") + L" " + PageRuleValue(s, L"margin-left");
    }

    s = RemoveMatches(s, LR"(st[0-9]+\\:\*\s*\{\s*behavior:url\(#ieooui\)[^\}]*?\})");
    if (options.opt1vml) {
        s = RemoveMatches(s, LR"([\w]+\\:\*\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
        s = RemoveMatches(s, LR"([\w\.]+\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
    }
    s = RemoveMatches(s, LR"(<!--\s+)");
    s = RemoveMatches(s, LR"(\s+-->)");
    s = RemoveMatches(s, LR"(/\*[\w\s]+\*/)");
    s = RemoveMatches(s, LR"(@[^\{";]+?\{[^\}]*?\})");
    s = RegReplace(s, LR"(([\s\}])a:[a-zA-Z\,\.\s]+?\{[^\}]*?\})", L"$1");
    s = RegReplaceAll(s, LR"((\{[^\}]*?)(mso-[\w\-]+:[^;\}]+;?)+([^}]*?\}))", L"$1$3");
    s = RemoveMatches(s, LR"(page:Section[0-9]+;?)");
    s = RemoveMatches(s, LR"([^\s\}\{][^\}\{]+?\{\s*?\})");
    s = RegReplace(s, LR"(\s*\{\s*)", L" {");
    s = RegReplace(s, LR"(\s*\}\s*)", L"}\r\n");
    s = RegReplaceAll(s, LR"(\{((?:[\w\-]+:[^\};]+;)+)\s+([^\}]*?\}))", L"{$1$2");
    s = RegReplace(s, LR"((\r\n)+)", kCrLf);
    // "Any character" as one class: the engine then needs no backtracking state per character,
    // which an alternation would, running out of stack on style sheets of a few megabytes.
    s = RegReplace(s, LR"(\s*([^\s][\s\S]+[^\s])\s*)", L"$1");
    return result;
}

std::wstring StyleBlock(const std::wstring& styleText) {
    return L"<style>" + std::wstring(kCrLf) + styleText + kCrLf + L"</style>";
}

}  // namespace pelmora
