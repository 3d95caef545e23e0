#pragma once
// Copied-page style import: from the "HTML Format" block of a copied web page, the page's
// style blocks (linked style sheets fetched and written inline) and the page's HTML around
// the copied fragment, with a marker element where the fragment stood.
#include <string>

#include "activex/core/clipboard/html_format.h"
#include "activex/core/quick_format/remote_page.h"

namespace pelmora {

// Stands in the body where the copied fragment was.
extern const wchar_t kQuickFormatMarker[];  // <span id=Pelmora_Temp_Span>&nbsp;</span>

struct QuickFormatResult {
    std::wstring style;  // every style element of the page before the fragment, each + CR LF
    std::wstring body;   // page before the fragment, marker, page after the fragment
};

// Both texts are "" when the block has no usable StartHTML offset, no SourceURL beginning
// "http://" or "https://", or no StartFragment comment before an EndFragment comment. Linked style sheets are fetched
// one after another through `fetcher`; a link whose sheet cannot be had is dropped.
QuickFormatResult QuickFormat(const HtmlClipboardBlock& clip, RemotePageFetcher& fetcher);

// The head part of a copied page with scripts and comments removed and every style-sheet
// link replaced by the fetched sheet in a style element (or removed). Exposed for tests.
std::wstring InlineLinkedStyleSheets(const std::wstring& head, const std::wstring& baseUrl, RemotePageFetcher& fetcher);

}  // namespace pelmora
