#pragma once
// The stages of the Word HTML clean-up, in the order the pipeline runs them.
#include <string>

#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_dialect.h"
#include "activex/office/wordhtml/word_html_options.h"

namespace pelmora {

// Head and body of a page split at "</title>" and "</head>".
PageParts SplitPage(const std::wstring& html);

// The body part cut to the content of its body element.
std::wstring CutBodyElement(const std::wstring& bodyPart);

struct StyleText {
    std::wstring text;        // cleaned rules, one per line, without the style tags
    std::wstring pageSize;    // "size" of the first page rule, as written
    std::wstring pageMargin;  // "margin" of the first page rule, as written
};

// Style elements gathered from the head and stripped of Office-only rules.
StyleText ReadStyleText(const std::wstring& head, const WordHtmlOptions& options, const WordHtmlDialectRules& rules);

// "<style>", CR LF, the rules, CR LF, "</style>".
std::wstring StyleBlock(const std::wstring& styleText);

// Office markup, comments and (when pasting) VML shapes removed: both modes.
std::wstring CleanBody(std::wstring body, bool pasting, const WordHtmlDialectRules& rules);

// Formatting kept, Office attributes removed.
std::wstring FormattedBody(std::wstring body, const std::wstring& doFlag, const WordHtmlOptions& options,
                           const WordHtmlDialectRules& rules);

// Cut down to paragraphs and the tags the options keep.
std::wstring PlainBody(std::wstring body, bool pasting, const WordHtmlOptions& options,
                       const WordHtmlDialectRules& rules);

// Empty wrappers removed and empty paragraphs kept open: both modes.
std::wstring FinishBody(std::wstring body);

// The body framed in a centred table of the page's text width, when the page rule gives
// numbers the frame can be built from; otherwise the body unchanged.
std::wstring FrameBody(const std::wstring& body, const std::wstring& pageSize, const std::wstring& pageMargin,
                       const WordHtmlOptions& options);

}  // namespace pelmora
