/*
 * Runs the style import on hand-made clipboard blocks, with a fetcher that answers from a map
 * instead of the network. Block puts a header with a matching StartHTML offset before a page, and
 * the tests compare the resulting body and style texts and the addresses that were requested. The
 * last test calls InlineLinkedStyleSheets directly, without a block around the head.
 */
#include "activex/core/quick_format/quick_format.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace pelmora {
namespace {

// Records each address before looking it up, so a test can also check requests that were answered
// with "".
class FakeFetcher : public RemotePageFetcher {
public:
    std::map<std::wstring, std::wstring> pages;  // url -> body; others answer ""
    std::vector<std::wstring> requested;
    std::wstring GetRemotePage(const std::wstring& url) override {
        requested.push_back(url);
        auto it = pages.find(url);
        return it == pages.end() ? std::wstring() : it->second;
    }
};

// Writes one to three bytes per character, which covers values up to U+FFFF: U+65B0 becomes E6 96
// B0. Larger values and surrogate pairs are not handled, so test texts must stay within that
// range.
std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        const unsigned long code = static_cast<unsigned long>(c);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// A clipboard block whose StartHTML counts bytes; `startHtml` overrides the value.
std::string Block(const std::wstring& sourceUrl, const std::wstring& page, const std::string& startHtml = "") {
    // Ten zeros hold the place of the offset, so the header already has its final length when it
    // is measured.
    const std::string head =
        "Version:0.9\r\nStartHTML:" + std::string(10, '0') + "\r\nSourceURL:" + Utf8(sourceUrl) + "\r\n";
    std::string offset = startHtml;
    if (offset.empty()) {
        // With kSource the header is 75 bytes long, which is padded to "0000000075"; replacing ten
        // characters with ten keeps that count true.
        offset = std::to_string(head.size());
        offset = std::string(10 - offset.size(), '0') + offset;
    }
    std::string block = head;
    block.replace(block.find("StartHTML:") + 10, 10, offset);
    return block + Utf8(page);
}

const std::wstring kSource = L"http://site.test/news/1.html";
// Holds one of each thing the import treats differently: a style-sheet link, another link, a style
// element, styles inside a comment and a script, and a style after the fragment. Only the linked
// sheet and the plain style element before the fragment may reach the style text.
const std::wstring kPage =
    L"<html><head><title>\x65B0\x95FB</title>"
    L"<link rel=\"stylesheet\" href=\"/css/site.css\">"
    L"<link rel=\"icon\" href=\"/favicon.ico\">"
    L"<style>p{color:red}</style>"
    L"<!--<style>.gone{x:1}</style>-->"
    L"<script>document.write('<style>.js{}</style>')</script>"
    L"</head><body><div class=a><!--StartFragment--><p>copied</p><!--EndFragment--></div>"
    L"<style>.tail{y:2}</style></body></html>";

TEST(QuickFormat, FetchedSheetStandsInBodyAndStyle) {
    FakeFetcher fetcher;
    fetcher.pages[L"http://site.test/css/site.css"] = L"body{margin:0}";
    const QuickFormatResult r = QuickFormat(HtmlClipboardBlock(Block(kSource, kPage)), fetcher);

    // The icon link must cause no request, and the root-relative href resolves against the host,
    // not the /news folder.
    EXPECT_EQ(fetcher.requested, std::vector<std::wstring>{L"http://site.test/css/site.css"});
    const std::wstring sheetBlock = L"\r\n<style>\r\nbody{margin:0}\r\n</style>\r\n";
    EXPECT_EQ(r.body, L"<html><head><title>\x65B0\x95FB</title>" + sheetBlock +
                          L"<link rel=\"icon\" href=\"/favicon.ico\"><style>p{color:red}</style>"
                          L"</head><body><div class=a>" +
                          kQuickFormatMarker + L"</div><style>.tail{y:2}</style></body></html>");
    // Each match begins at "<style", so the line break that precedes the inlined block in the body
    // is absent here. The .tail style remains in the body but is not collected, since it follows
    // the fragment.
    EXPECT_EQ(r.style, L"<style>\r\nbody{margin:0}\r\n</style>\r\n<style>p{color:red}</style>\r\n");
}

TEST(QuickFormat, MissingSheetDropsItsLink) {
    FakeFetcher fetcher;  // answers "" as for a 404
    const QuickFormatResult r = QuickFormat(HtmlClipboardBlock(Block(kSource, kPage)), fetcher);
    // The sheet is still asked for once; its link is dropped only because the answer is empty.
    EXPECT_EQ(fetcher.requested.size(), 1u);
    EXPECT_EQ(r.body.find(L"site.css"), std::wstring::npos);
    EXPECT_NE(r.body.find(L"favicon.ico"), std::wstring::npos);
    EXPECT_EQ(r.style, L"<style>p{color:red}</style>\r\n");
}

TEST(QuickFormat, FetchedSheetCannotCloseItsStyleElement) {
    FakeFetcher fetcher;
    // The closing tag is in capitals to show that the cut ignores case. The page's own script is
    // removed as well, so no script tag at all may be left in the body.
    fetcher.pages[L"http://site.test/css/site.css"] = L"a{b:c}</STYLE><script>alert(1)</script>";
    const QuickFormatResult r = QuickFormat(HtmlClipboardBlock(Block(kSource, kPage)), fetcher);
    EXPECT_EQ(r.body.find(L"<script>"), std::wstring::npos);
    EXPECT_NE(r.style.find(L"<style>\r\na{b:c}\r\n</style>"), std::wstring::npos);
}

// An address without a path is its own base, so "/css/site.css" is appended directly to the host.
TEST(QuickFormat, HostOnlySourceAddressResolvesLinks) {
    FakeFetcher fetcher;
    QuickFormat(HtmlClipboardBlock(Block(L"http://site.test", kPage)), fetcher);
    EXPECT_EQ(fetcher.requested, std::vector<std::wstring>{L"http://site.test/css/site.css"});
}

TEST(QuickFormat, ConditionsThatGiveEmptyResults) {
    struct Case {
        const char* name;
        std::string block;
    };
    // Both markers are present and in order, so the cases built on this page fail because of their
    // offset or address and not because of the fragment.
    const std::wstring fragmentOnly = L"<p><!--StartFragment-->x<!--EndFragment--></p>";
    const Case cases[] = {
        {"EmptyBlock", ""},
        {"StartHtmlZero", Block(kSource, fragmentOnly, "0000000000")},
        {"StartHtmlNotDigits", Block(kSource, fragmentOnly, "00000001x5")},
        {"StartHtmlBeyondBlock", Block(kSource, fragmentOnly, "0000099999")},
        {"FileScheme", Block(L"file:///C:/page.html", fragmentOnly)},
        {"SchemeInCapitals", Block(L"HTTP://site.test/a.html", fragmentOnly)},
        {"SchemeWithMoreLetters", Block(L"httpx://site.test/a.html", fragmentOnly)},
        {"BrokenScheme", Block(L"http:/://site.test/a.html", fragmentOnly)},
        {"NoEndMarker", Block(kSource, L"<p><!--StartFragment-->x</p>")},
        {"EndBeforeStart", Block(kSource, L"<!--EndFragment--><p><!--StartFragment-->x</p>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFetcher fetcher;
        // None of these pages has a link, so the cases check the two texts and not whether
        // something was requested.
        const QuickFormatResult r = QuickFormat(HtmlClipboardBlock(c.block), fetcher);
        EXPECT_EQ(r.style, L"");
        EXPECT_EQ(r.body, L"");
    }
}

TEST(QuickFormat, MarkersIgnoreCaseAndLastEndMarkerCounts) {
    FakeFetcher fetcher;
    // Everything from the first start marker to the last end marker is replaced, including the "2"
    // between the two end markers.
    const QuickFormatResult r = QuickFormat(
        HtmlClipboardBlock(Block(kSource, L"<b><!--STARTFRAGMENT-->1<!--EndFragment-->2<!--endfragment--></b>")),
        fetcher);
    EXPECT_EQ(r.body, std::wstring(L"<b>") + kQuickFormatMarker + L"</b>");
}

TEST(InlineLinkedStyleSheets, OnlyStyleSheetLinksAreFetched) {
    FakeFetcher fetcher;
    fetcher.pages[L"http://h.test/a/main.css"] = L"x{}";
    // The first link has no rel and is recognised by "css" in its tag. The second has neither word
    // and stays. The third counts as a style sheet, but its file address resolves to "", so it
    // vanishes without a request.
    const std::wstring head =
        L"<LINK type='text/css' HREF='main.css'>"
        L"<link rel=alternate href=\"/feed.xml\">"
        L"<link rel=\"StyleSheet\" href=\"file:///C:/secret.txt\">";
    EXPECT_EQ(InlineLinkedStyleSheets(head, L"http://h.test/a", fetcher),
              L"\r\n<style>\r\nx{}\r\n</style>\r\n<link rel=alternate href=\"/feed.xml\">");
    EXPECT_EQ(fetcher.requested, std::vector<std::wstring>{L"http://h.test/a/main.css"});
}

}  // namespace
}  // namespace pelmora
