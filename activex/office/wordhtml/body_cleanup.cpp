#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/empty_spans.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/paragraph_marks.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

std::wstring CleanBody(std::wstring b, bool pasting, const WordHtmlDialectRules& rules) {
    b = RemoveEmptyParagraphMarks(std::move(b));
    b = RegReplace(std::move(b), LR"(<a\s+name[^>]*?>([\s\S]*?)</a>)", L"$1");
    b = RemoveEmptySpans(std::move(b));
    b = RegReplace(std::move(b), rules.rowStartPattern, L"$1$2");
    b = RegReplace(std::move(b), rules.cellGapPattern, L"$1$2");
    b = DropConditionalOfficeComments(b);
    b = RemoveMatches(std::move(b), LR"(<!--[\s\S]*?-->)");

    if (pasting) b = ReplacePastedShapes(std::move(b));
    return b;
}

}  // namespace pelmora
