#pragma once
// What sets the WPS writer's markup apart from Word's, as data the pipeline consults.
#include "activex/office/wordhtml/word_html.h"

namespace pelmora {

struct WordHtmlDialectRules {
    // Whatever stands between a row's opening tag and its first cell.
    const wchar_t* rowStartPattern;
    // What goes between the end of a cell and the next cell or the row's end.
    const wchar_t* cellGapPattern;
    // WPS writes the page margins as four single declarations rather than the shorthand.
    bool readsSingleMarginValues;
    // Word marks a formula picture by centring its paragraph vertically; WPS does not.
    bool centresImageOfMiddleParagraph;
    // Pasting turns a picture in a raised span into a subscript: Word only for "opt2eq",
    // WPS always.
    bool raisedSpanSubscriptNeedsEq;
};

const WordHtmlDialectRules& RulesOf(WordHtmlDialect dialect);

}  // namespace pelmora
