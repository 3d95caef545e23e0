/*
 * Passes the body through a fixed chain of clean-up steps, each reading what the one before it
 * left.
 */
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/empty_spans.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/paragraph_marks.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

std::wstring CleanBody(std::wstring body, bool pasting, const WordHtmlDialectRules& rules) {
    body = RemoveEmptyParagraphMarks(std::move(body));
    // `<a name=x>T</a>` leaves T; an anchor with another attribute before its name stays.
    body = RegReplace(std::move(body), LR"(<a\s+name[^>]*?>([\s\S]*?)</a>)", L"$1");
    body = RemoveEmptySpans(std::move(body));
    body = RegReplace(std::move(body), rules.rowStartPattern, L"$1$2");
    body = RegReplace(std::move(body), rules.cellGapPattern, L"$1$2");
    // The next step deletes from "<!--" through the nearest "-->", so conditional comments have to
    // be handled first.
    body = DropConditionalOfficeComments(body);
    body = RemoveMatches(std::move(body), LR"(<!--[\s\S]*?-->)");

    if (pasting) body = ReplacePastedShapes(std::move(body));
    return body;
}

}  // namespace pelmora
