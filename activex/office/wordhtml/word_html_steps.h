#pragma once
// The stages of the Word HTML clean-up, in the order the pipeline runs them.
#include <string>

#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/word_html_dialect.h"
#include "activex/office/wordhtml/word_html_options.h"

namespace pelmora {

struct PageParts {
    std::wstring head;
    std::wstring body;
};

// Every match of `pattern` taken out of `text`: the step the stages take most often.
inline std::wstring RemoveMatches(const std::wstring& text, const wchar_t* pattern) {
    return RegReplace(text, pattern, L"");
}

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
