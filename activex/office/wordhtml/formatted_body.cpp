#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {
const wchar_t kMiddle[] = LR"($1 style="vertical-align:middle;"$2)";

std::wstring CentreFormulaPictures(std::wstring b, const std::wstring& doFlag, const WordHtmlDialectRules& rules) {
    if (doFlag == L"import") {
        b = RegReplace(b, LR"((<sub><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></sub>))", L"$1$2");
        b = RegReplace(b, LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", kMiddle);
    } else {
        b = RegReplace(b, LR"((<span[^>]*?mso-text-raise[^>]*><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></span>))",
                       L"$1$2");
        b = RegReplace(b, LR"(<span[^>]*?mso-text-raise[^>]*>(<img)(\s+?[^>]*?>)</span>)", kMiddle);
    }
    if (rules.centresImageOfMiddleParagraph) {
        b = RegReplace(b,
                       LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                       LR"([\s\S]*?<img)(\s[^>]+?>[\s\S]*?</p>))",
                       kMiddle);
    }
    return b;
}
}  // namespace

std::wstring FormattedBody(std::wstring b, const std::wstring& doFlag, const WordHtmlOptions& o,
                           const WordHtmlDialectRules& rules) {
    b = o.opt1vml ? KeepPictureFallbacks(std::move(b)) : DropPictureFallbacks(std::move(b));
    b = RegReplace(b, LR"(<(st[0-9]+:\w+)[^>]*?>([\s\S]+?)</\1>)", L"$2");
    if (o.opt1absolute) {
        b = RegReplace(b, LR"(<(\w[^>]*?style=[^>]*?)position:\s*?absolute([^>]*?)>)", L"<$1$2>");
    }
    if (o.opt1space) {
        b = RemoveMatches(b, LR"(<p\s+?[^>]*?>(<\w[^>]*?>)*?(&nbsp;)*?(</\w[^>]*?>)*?</p>)");
    }
    if (o.opt1eq) b = CentreFormulaPictures(b, doFlag, rules);
    if (o.opt1margin) {
        b = RegReplace(b, LR"((<\w+[^>]*?\sstyle=[^>]*?)margin-left:\s*?-[0-9\.]+([^>]*?>))", L"$1margin-left:0$2");
        b = RegReplace(b, LR"((<\w+[^>]*?\sstyle=[^>]*?)left:\s*?-[0-9\.]+([^>]*?>))", L"$1left:0$2");
    }
    b = DropOfficeAttributes(std::move(b));
    if (o.opt1grid) b = RegReplace(b, LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return b;
}

}  // namespace pelmora
