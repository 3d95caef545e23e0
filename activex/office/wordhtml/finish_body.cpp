#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/empty_inline_elements.h"
#include "activex/office/wordhtml/empty_paragraphs.h"
#include "activex/office/wordhtml/tag_end_blanks.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

std::wstring FinishBody(std::wstring body) {
    body = RemoveBlanksBeforeBareTagEnd(std::move(body));
    body = RemoveEmptyInlineElements(std::move(body));
    body = RegReplaceAll(body, LR"(<span>(<span(?=[\s>])[^>]*?>[^<]*?</span>)</span>)", L"$1");
    // An empty paragraph would collapse to no height in the editor.
    body = FillEmptyParagraphs(std::move(body));
    return body;
}

}  // namespace pelmora
