#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

std::wstring FinishBody(std::wstring b) {
    b = RegReplace(std::move(b), LR"((<\w+)\s+>)", L"$1>");
    b = RegReplaceAll(b, LR"(<(span|font|b|strong|u|underline|i|a)(?=[\s\>])[^>]*?></\1>)", L"");
    b = RegReplaceAll(b, LR"(<span>(<span(?=[\s>])[^>]*?>[^<]*?</span>)</span>)", L"$1");
    // An empty paragraph would collapse to no height in the editor.
    b = RegReplace(std::move(b), LR"((<p(?=[\s\>])[^>]*?>)(</p>))", L"$1&nbsp;$2");
    return b;
}

}  // namespace pelmora
