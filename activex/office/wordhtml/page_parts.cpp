// The page is cut at fixed markers by plain search, which stays linear on pages of many megabytes.
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/text_search.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

// Positions are found in the page as given and each part is copied once: the page is not copied
// and cut down first.
PageParts SplitPage(const std::wstring& html) {
    const std::wstring titleEnd = L"</title>";
    const size_t at = FindNoCase(html, titleEnd);
    return SplitAtHeadEnd(html, at == std::wstring::npos ? 0 : at + titleEnd.size());
}

std::wstring CutBodyElement(const std::wstring& bodyPart) {
    const std::wstring bodyStart = L"<body";
    size_t begin = 0;
    const size_t at = FindNoCase(bodyPart, bodyStart);
    if (at != std::wstring::npos) {
        begin = at + bodyStart.size();
        const size_t close = bodyPart.find(L'>', begin);
        if (close != std::wstring::npos) begin = close + 1;
    }
    // The last "</body>" of the part is the last one after `begin` too, when it starts there.
    const size_t last = FindLastNoCase(bodyPart, L"</body>");
    const size_t end = last != std::wstring::npos && last >= begin ? last : bodyPart.size();
    return bodyPart.substr(begin, end - begin);
}

}  // namespace pelmora
