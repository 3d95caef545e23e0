// The page is cut at fixed markers by plain search, which stays linear on pages of many megabytes.
#include "activex/office/wordhtml/text_search.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

PageParts SplitPage(const std::wstring& html) {
    PageParts parts;
    parts.body = html;
    const std::wstring titleEnd = L"</title>";
    size_t at = FindNoCase(parts.body, titleEnd);
    if (at != std::wstring::npos) parts.body.erase(0, at + titleEnd.size());
    parts.head = parts.body;
    const std::wstring headEnd = L"</head>";
    at = FindNoCase(parts.body, headEnd);
    if (at != std::wstring::npos) {
        parts.head = parts.body.substr(0, at);
        parts.body.erase(0, at + headEnd.size());
    }
    return parts;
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
