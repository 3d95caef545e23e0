/*
 * Builds HTML clipboard blocks as byte strings and checks how header lines, byte offsets and
 * decoded text come out of them. MakeBlock computes the offsets from the same bytes it writes, so
 * the first test can follow them back into the block. The other tests use short literals for the
 * edges: a key inside the HTML, empty values, a missing key and malformed numbers.
 */
#include "activex/core/clipboard/html_format.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pelmora {
namespace {

// A block as browsers write it, with offsets counted in bytes of the UTF-8 text.
std::string MakeBlock(const std::string& sourceUrl, const std::string& html, const std::string& fragment) {
    const std::string startMarker = "<!--StartFragment-->", endMarker = "<!--EndFragment-->";
    const std::string page = "<html><body>" + html + startMarker + fragment + endMarker + "</body></html>";
    // Ten-digit zero padding keeps the header the same length whatever the offsets are, so a first
    // pass with zeros can measure it. The fixed parts take 117 bytes and the buffer holds 255
    // besides its terminator, which leaves 138 for the URL.
    auto header = [&](size_t startHtml, size_t endHtml, size_t startFragment, size_t endFragment) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                      "EndFragment:%010zu\r\nSourceURL:%s\r\n",
                      startHtml, endHtml, startFragment, endFragment, sourceUrl.c_str());
        return std::string(text);
    };
    const size_t headerSize = header(0, 0, 0, 0).size();
    // The fragment starts after its marker, so the marker's own length is added to where it is
    // found.
    const size_t fragmentStart = headerSize + page.find(startMarker) + startMarker.size();
    return header(headerSize, headerSize + page.size(), fragmentStart, fragmentStart + fragment.size()) + page;
}

TEST(HtmlClipboardBlock, HeaderValuesAndByteOffsets) {
    // Multi-byte characters before the HTML: byte and character offsets differ.
    const std::string block =
        MakeBlock("https://example.test/news/\xE4\xB8\xAD.html", "\xC3\xA9t\xC3\xA9", "x\xE4\xB8\xADy");
    const HtmlClipboardBlock clip(block + std::string("\0trailing garbage", 17));

    EXPECT_EQ(clip.bytes(), block);  // cut at the first NUL
    EXPECT_EQ(clip.HeaderValue(L"Version"), L"0.9");
    EXPECT_EQ(clip.HeaderValue(L"sourceurl"), L"https://example.test/news/\x4E2D.html");
    const std::optional<size_t> start = clip.HeaderOffset(L"StartHTML");
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(clip.TextFrom(*start).substr(0, 12), L"<html><body>");
    const std::optional<size_t> fragment = clip.HeaderOffset(L"StartFragment");
    const std::optional<size_t> fragmentEnd = clip.HeaderOffset(L"EndFragment");
    ASSERT_TRUE(fragment && fragmentEnd);
    // Three characters but five bytes: the middle one takes three, hence the difference of 5
    // between the two offsets below.
    EXPECT_EQ(clip.TextFrom(*fragment).substr(0, 3), L"x\x4E2Dy");
    EXPECT_EQ(*fragmentEnd - *fragment, 5u);
    EXPECT_EQ(clip.HeaderOffset(L"EndHTML"), block.size());
    EXPECT_EQ(clip.Text().back(), L'>');
}

TEST(HtmlClipboardBlock, OnlyTheLeadingLinesAreHeader) {
    const HtmlClipboardBlock clip("Version:1.0\r\nStartHTML:400\r\n<html>SourceURL:http://evil.test/x</html>");
    EXPECT_EQ(clip.HeaderValue(L"SourceURL"), std::nullopt);
    EXPECT_EQ(clip.HeaderValue(L"StartHTML"), L"400");
    EXPECT_EQ(clip.HeaderOffset(L"StartHTML"), std::nullopt);  // beyond the block
}

TEST(HtmlClipboardBlock, EmptyValuesAndLastLines) {
    // The first SourceURL line is empty and ends in a bare line feed; the search goes on to the
    // second line of the same key.
    const HtmlClipboardBlock clip("Version:\r\nSourceURL:\nSourceURL:http://a.test/p");
    EXPECT_EQ(clip.HeaderValue(L"Version"), std::nullopt);
    // The value is whole also when nothing follows it.
    EXPECT_EQ(clip.HeaderValue(L"SourceURL"), L"http://a.test/p");
    EXPECT_EQ(HtmlClipboardBlock("").HeaderValue(L"Version"), std::nullopt);
    EXPECT_EQ(HtmlClipboardBlock("abc").TextFrom(3), L"");
}

TEST(GetHTMLHeaderValue, MissingKeyAnswersTheWholeText) {
    const std::wstring text = L"Version:0.9\r\nStartHTML:0000000105\r\n<html></html>";
    EXPECT_EQ(GetHTMLHeaderValue(text, L"SourceURL"), text);
    EXPECT_EQ(GetHTMLHeaderValue(text, L"starthtml"), L"0000000105");
    // Keys are compared as keys, never as patterns.
    EXPECT_EQ(GetHTMLHeaderValue(text, L"Start.*"), text);
}

TEST(ParseHeaderOffset, DigitsOnly) {
    EXPECT_EQ(ParseHeaderOffset(L"0000000105"), 105u);
    EXPECT_EQ(ParseHeaderOffset(L"0"), 0u);
    // The last entry has more digits than any 64-bit size can hold.
    for (const wchar_t* bad : {L"", L"-1", L" 12", L"12 ", L"1e3", L"0x10", L"999999999999999999999999"}) {
        EXPECT_EQ(ParseHeaderOffset(bad), std::nullopt) << std::wstring(bad).size();
    }
}

}  // namespace
}  // namespace pelmora
