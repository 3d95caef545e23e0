/*
 * Cuts a copied page at its fragment markers and rebuilds it with its linked style sheets written
 * inline. QuickFormat checks the block's offset, address and markers first, so nothing is fetched
 * for a block it gives up on. The text before the fragment then goes through
 * InlineLinkedStyleSheets, and the style elements are collected from that result, so fetched
 * sheets are among them.
 */
#include "activex/core/quick_format/quick_format.h"

#include <cwctype>

#include "activex/core/general/text_functions.h"
#include "activex/core/match_split/match_split.h"
#include "activex/core/quick_format/resolve_url.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {

const wchar_t kQuickFormatMarker[] = L"<span id=Pelmora_Temp_Span>&nbsp;</span>";

namespace {

const wchar_t kStartMarker[] = L"<!--startfragment-->";
const wchar_t kEndMarker[] = L"<!--endfragment-->";
const wchar_t kLinkPattern[] = LR"re(<link\s+?[^>]*?href\s*?=\s*?["']([^'"]+?)["'][^>]*?>)re";

// A sheet ends where a closing style tag would end the element it is put in, so a fetched
// sheet cannot add markup (scripts) to the page.
std::wstring SheetText(const std::wstring& sheet) {
    const std::wstring lower = ToLowerText(sheet);
    // Without a closing tag find gives npos, and substr then keeps the whole sheet.
    return sheet.substr(0, lower.find(L"</style"));
}

std::wstring StyleBlock(const std::wstring& sheet) { return L"\r\n<style>\r\n" + sheet + L"\r\n</style>\r\n"; }

}  // namespace

std::wstring InlineLinkedStyleSheets(const std::wstring& head, const std::wstring& baseUrl,
                                     RemotePageFetcher& fetcher) {
    // ([^a]|a) matches any character, line breaks included, which a plain dot would not. Scripts
    // and comments go first so that links and styles written inside them are neither fetched nor
    // collected.
    std::wstring cleaned = RegReplace(head, L"<script[^>]*?>([^a]|a)*?</script>", L"");
    cleaned = RegReplace(cleaned, L"<!--([^a]|a)*?-->", L"");

    std::wstring result;
    for (const MatchSegment& piece : SplitByMatches(cleaned, kLinkPattern)) {
        // The words may stand anywhere in the tag, so an href ending in ".css" is enough; other
        // links stay as they are.
        if (!piece.matched || !RegTest(L"css|Stylesheet", piece.text)) {
            result += piece.text;
            continue;
        }
        const std::wstring url = ResolveUrl(baseUrl, piece.groups[0]);
        const std::wstring sheet = url.empty() ? std::wstring() : SheetText(fetcher.GetRemotePage(url));
        if (!sheet.empty()) result += StyleBlock(sheet);
    }
    return result;
}

QuickFormatResult QuickFormat(const HtmlClipboardBlock& clip, RemotePageFetcher& fetcher) {
    const std::optional<size_t> start = clip.HeaderOffset(L"StartHTML");
    if (!start || *start == 0) return {};

    const std::wstring source = clip.HeaderValue(L"SourceURL").value_or(L"");
    // Only pages of the web schemes, written in small letters, have sheets to fetch.
    if (source.compare(0, 7, L"http://") != 0 && source.compare(0, 8, L"https://") != 0) return {};

    const std::wstring page = clip.TextFrom(*start);
    const std::wstring lower = ToLowerText(page);
    const size_t fragmentStart = lower.find(kStartMarker);
    // Positions found in the lowered copy are used to cut the original, so lowering must not
    // change the length.
    const size_t fragmentEnd = lower.rfind(kEndMarker);
    if (fragmentStart == std::wstring::npos || fragmentEnd == std::wstring::npos || fragmentStart >= fragmentEnd)
        return {};

    const std::wstring head = InlineLinkedStyleSheets(page.substr(0, fragmentStart), PageBaseUrl(source), fetcher);
    const std::wstring tail = page.substr(fragmentEnd + std::wstring(kEndMarker).size());

    QuickFormatResult result;
    result.body = head + kQuickFormatMarker + tail;
    for (const RegExpMatch& style : RegExecute(head, L"<style.*?>([^a]|a)+?</style>"))
        result.style += style.value + L"\r\n";
    return result;
}

}  // namespace pelmora
