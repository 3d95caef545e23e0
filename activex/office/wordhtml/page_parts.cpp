// The page is cut at fixed markers by plain search, which stays linear on pages of many megabytes.
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/text_search.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

PageParts SplitPage(const std::wstring& html) {
    std::wstring page = html;
    const std::wstring titleEnd = L"</title>";
    const size_t at = FindNoCase(page, titleEnd);
    if (at != std::wstring::npos) page.erase(0, at + titleEnd.size());
    return SplitAtHeadEnd(page);
}

std::wstring CutBodyElement(const std::wstring& bodyPart) {
    std::wstring body = bodyPart;
    const std::wstring bodyStart = L"<body";
    size_t at = FindNoCase(body, bodyStart);
    if (at != std::wstring::npos) {
        body.erase(0, at + bodyStart.size());
        const size_t close = body.find(L'>');
        if (close != std::wstring::npos) body.erase(0, close + 1);
    }
    at = FindLastNoCase(body, L"</body>");
    if (at != std::wstring::npos) body.erase(at);
    return body;
}

}  // namespace pelmora
