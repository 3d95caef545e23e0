/*
 * Builds a synthetic Word export of a chosen size and measures and encodes wide text as UTF-8. The
 * page is a fixed head, a run of numbered blocks and a fixed tail; the head leaves elements open
 * that the tail closes, so the three must stay in that order. Blocks are added whole while a
 * running byte count is below the size asked for. Nothing is random and no state is kept between
 * calls, so the same size gives the same page in every run and timings stay comparable.
 */
#include "activex/office/wordhtml/bench/word_style_html.h"

#include <cstdint>

namespace pelmora::bench {

// Takes each wchar_t as one whole code point, which fits a 4-byte wchar_t; half of a surrogate
// pair would count as 3 bytes. The limits must stay the same as in ToUtf8, whose reservation
// relies on this count.
size_t Utf8Length(const std::wstring& text) {
    size_t n = 0;
    // "A" counts 1 and "第" (U+7B2C) counts 3, so a page with Chinese text has more bytes than
    // characters.
    for (wchar_t c : text) n += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    return n;
}

std::string ToUtf8(const std::wstring& text) {
    std::string out;
    // The exact length is reserved up front, so appending byte by byte does not reallocate a page
    // of several megabytes.
    out.reserve(Utf8Length(text));
    for (wchar_t wc : text) {
        // wchar_t may be signed; the unsigned copy keeps the shifts and masks below well defined.
        const auto c = static_cast<uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits (3) go into the lead byte, the lower six (29
            // hex) into the continuation byte.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+7B2C becomes E7 AC AC: the top four bits give 7, and both groups of six bits below
            // are 2C hex.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+1F600 becomes F0 9F 98 80. The lead byte has room for three bits, enough up to
            // U+10FFFF.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// Leaves html, body and the WordSection1 division open for the blocks to go into. It also defines
// what they refer to: the shape type "_x0000_t75" of their VML pictures and the style of list l0.
const wchar_t kHead[] =
    L"<html xmlns:v=\"urn:schemas-microsoft-com:vml\"\r\nxmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    L"xmlns:w=\"urn:schemas-microsoft-com:office:word\"\r\nxmlns=\"http://www.w3.org/TR/REC-html40\">\r\n\r\n"
    L"<head>\r\n<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
    L"<meta name=Generator content=\"Microsoft Word 11\">\r\n<title>Benchmark document</title>\r\n"
    L"<o:SmartTagType namespaceuri=\"urn:schemas-microsoft-com:office:smarttags\"\r\n name=\"country-region\"/>\r\n"
    L"<o:SmartTagType namespaceuri=\"urn:schemas-microsoft-com:office:smarttags\"\r\n name=\"place\"/>\r\n"
    L"<!--[if gte mso 9]><xml>\r\n <o:DocumentProperties>\r\n  <o:Author>Ann</o:Author>\r\n"
    L"  <o:Pages>400</o:Pages>\r\n </o:DocumentProperties>\r\n</xml><![endif]-->\r\n"
    L"<!--[if !mso]>\r\n<style>\r\nv\\:* {behavior:url(#default#VML);}\r\no\\:* {behavior:url(#default#VML);}\r\n"
    L"w\\:* {behavior:url(#default#VML);}\r\n.shape {behavior:url(#default#VML);}\r\nst1\\:*{behavior:url(#ieooui) "
    L"}\r\n</style>\r\n<![endif]-->\r\n"
    L"<style>\r\n<!--\r\n /* Font Definitions */\r\n @font-face\r\n\t{font-family:SimSun;\r\n\tpanose-1:2 1 6 0 3 1 1 "
    L"1 1 1;\r\n"
    L"\tmso-font-charset:134;\r\n\tmso-generic-font-family:auto;}\r\n /* Style Definitions */\r\n"
    L" p.MsoNormal, li.MsoNormal, "
    L"div.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n\tmargin:0cm;\r\n\tmargin-bottom:.0001pt;\r\n"
    L"\ttext-align:justify;\r\n\tmso-pagination:none;\r\n\tfont-size:10.5pt;\r\n\tfont-family:\"Times New Roman\";\r\n"
    L"\tmso-fareast-font-family:SimSun;\r\n\tmso-font-kerning:1.0pt;}\r\nh1\r\n\t{mso-style-next:Normal;\r\n"
    L"\tmargin-top:17.0pt;\r\n\tfont-size:22.0pt;\r\n\tmso-font-kerning:22.0pt;}\r\n"
    L"a:link, span.MsoHyperlink\r\n\t{color:blue;\r\n\ttext-decoration:underline;}\r\n"
    L"span.GramE\r\n\t{mso-style-name:\"\";\r\n\tmso-gram-e:yes;}\r\n"
    L" /* Page Definitions */\r\n @page WordSection1\r\n\t{size:595.3pt 841.9pt;\r\n\tmargin:72.0pt 90.0pt 72.0pt "
    L"90.0pt;\r\n"
    L"\tmso-header-margin:42.55pt;\r\n\tmso-footer-margin:49.6pt;\r\n\tmso-paper-source:0;\r\n\tlayout-grid:15.6pt;}"
    L"\r\n"
    L"div.WordSection1\r\n\t{page:WordSection1;}\r\n /* List Definitions */\r\n @list l0\r\n\t{mso-list-id:1;\r\n"
    L"\tmso-list-template-ids:-1;}\r\n@list "
    L"l0:level1\r\n\t{mso-level-tab-stop:21.0pt;\r\n\tmso-level-number-position:left;}\r\n"
    L"-->\r\n</style>\r\n</head>\r\n\r\n<body lang=ZH-CN "
    L"style='tab-interval:21.0pt;text-justify-trim:punctuation'>\r\n\r\n"
    L"<div class=WordSection1 style='layout-grid:15.6pt'>\r\n\r\n"
    L"<p class=MsoNormal><span lang=EN-US><!--[if gte vml 1]><v:shapetype id=\"_x0000_t75\" "
    L"coordsize=\"21600,21600\"\r\n"
    L" o:spt=\"75\" o:preferrelative=\"t\" path=\"m@4@5l@4@11@9@11@9@5xe\" filled=\"f\" stroked=\"f\">\r\n"
    L" <v:stroke joinstyle=\"miter\"/>\r\n <v:path o:extrusionok=\"f\" gradientshapeok=\"t\" "
    L"o:connecttype=\"rect\"/>\r\n"
    L" <o:lock v:ext=\"edit\" aspectratio=\"t\"/>\r\n</v:shapetype><![endif]--><o:p></o:p></span></p>\r\n\r\n";

// Closes the division, body and html that kHead leaves open, innermost first.
const wchar_t kTail[] = L"</div>\r\n\r\n</body>\r\n\r\n</html>\r\n";

// One item of a list at `level` (1 to 3), as Word 2016 writes list paragraphs: the marker in a
// conditional block, the nesting only in the list style.
std::wstring ListItem(const std::wstring& k, const wchar_t* place, int level) {
    // Levels 1, 2 and 3 are indented by 18.0pt, 36.0pt and 54.0pt; the fixed text-indent of
    // -18.0pt then pulls the marker back by one step.
    const std::wstring indent = std::to_wstring(18 * level) + L".0pt";
    const std::wstring lv = std::to_wstring(level);
    // `place` completes the class name: "First" gives MsoListParagraphCxSpFirst. Items of all
    // levels are sibling paragraphs, so a reader has to take the depth from "level" in mso-list or
    // from the margin.
    return L"<p class=MsoListParagraphCxSp" + std::wstring(place) + L" style='margin-left:" + indent +
           L";mso-add-space:auto;text-indent:-18.0pt;mso-list:l1 level" + lv +
           L" lfo2'><![if !supportLists]><span lang=EN-US style='font-family:Symbol;mso-fareast-font-family:Symbol;"
           L"mso-bidi-font-family:Symbol'><span style='mso-list:Ignore'>&middot;<span style='font:7.0pt "
           L"\"Times New Roman\"'>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; </span></span></span><![endif]><span lang=EN-US>"
           L"Level " +
           lv + L" point " + k + L"<o:p></o:p></span></p>\r\n\r\n";
}

// What Word 2016 adds to a page: hyphenated smart tags with no closing tag of the part before the
// hyphen, dates and places as smart tags, bookmarks around headings and at the cursor, a
// picture as a VML shape with its image fallback, and a list nested three levels deep.
std::wstring Word2016Shapes(size_t n) {
    const std::wstring k = std::to_wstring(n);
    std::wstring b;
    b += L"<h2><a name=\"_Toc4" + k + L"\"><span lang=EN-US>Office " + k +
         L" in <st1:country-region w:st=\"on\">"
         L"<st1:place w:st=\"on\">China</st1:place></st1:country-region></span></a><span lang=EN-US>"
         L"<o:p></o:p></span></h2>\r\n\r\n";
    // Smart tags nest both ways here: a place inside a City, and PlaceName and PlaceType inside a
    // place.
    b += L"<p class=MsoNormal><a name=\"_GoBack\"></a><span lang=EN-US>Met in <st1:City w:st=\"on\">"
         L"<st1:place w:st=\"on\">Springfield</st1:place></st1:City>, <st1:country-region w:st=\"on\">"
         L"USA</st1:country-region>, on <st1:chsdate Year=\"2016\" Month=\"3\" Day=\"1\" IsLunarDate=\"False\" "
         L"IsROCDate=\"False\" w:st=\"on\">2016-3-1</st1:chsdate> with <st1:PersonName w:st=\"on\">Ann "
         L"Lee</st1:PersonName> of <st1:place w:st=\"on\"><st1:PlaceName w:st=\"on\">North</st1:PlaceName> "
         L"<st1:PlaceType w:st=\"on\">University</st1:PlaceType></st1:place>.<o:p></o:p></span></p>\r\n\r\n";
    // The picture is there twice, as VML inside a comment and as an img between bare conditional
    // marks. The img's v:shapes repeats the shape's id, so both must be numbered alike. The "c"
    // keeps the file names apart from those of Block's own pictures.
    b += L"<p class=MsoNormal><span lang=EN-US style='mso-no-proof:yes'><!--[if gte vml 1]><v:shape\r\n "
         L"id=\"Picture_x0020_" +
         k + L"\" o:spid=\"_x0000_i1" + k +
         L"\" type=\"#_x0000_t75\" style='width:415.5pt;height:233.25pt;visibility:visible;\r\n "
         L"mso-wrap-style:square'>\r\n <v:imagedata src=\"Benchmark.files/image" +
         k +
         L"c.png\" o:title=\"\"/>\r\n</v:shape><![endif]--><![if !vml]><img width=554 height=311\r\n"
         L"src=\"Benchmark.files/image" +
         k + L"c.jpg\" v:shapes=\"Picture_x0020_" + k +
         L"\"><![endif]></span><span lang=EN-US><o:p></o:p></span></p>\r\n\r\n";
    // Levels run 1, 2, 3, 2, 1, so the list both opens and closes levels.
    b += ListItem(k, L"First", 1);
    b += ListItem(k, L"Middle", 2);
    b += ListItem(k, L"Middle", 3);
    b += ListItem(k, L"Middle", 2);
    b += ListItem(k, L"Last", 1);
    return b;
}

std::wstring Block(size_t n) {
    const std::wstring k = std::to_wstring(n);
    std::wstring b;
    b += L"<h1><a name=\"_Toc" + k +
         L"\"></a><span lang=EN-US style='font-size:16.0pt;mso-bidi-font-size:10.0pt'>Section " + k + L" 第" + k +
         L"节</span></h1>\r\n\r\n";
    // Quotation marks of both kinds occur in one tag: the style value is in single quotes and
    // holds a font name in double quotes.
    b += L"<p class=MsoNormal style='margin-left:-5.4pt;text-indent:21.0pt;mso-char-indent-count:2.0'><span lang=EN-US "
         L"style='font-family:SimSun;mso-hansi-font-family:\"Times New Roman\"'>Paragraph " +
         k +
         L" of the report, with <b style='mso-bidi-font-weight:normal'>bold</b> and <i>italic</i> words, a "
         L"<span class=GramE>gramm</span> mark and the date 2024-3-1. "
         L"这是正文的一部分。<o:p></o:p></span></p>\r\n\r\n";
    // A blank line as Word writes it: the paragraph's only content is a no-break space inside o:p.
    b += L"<p class=MsoNormal><span lang=EN-US><o:p>&nbsp;</o:p></span></p>\r\n\r\n";
    // The item's number is literal text inside the supportLists conditional, while the list and
    // level stand only in mso-list, which names the l0:level1 styled in kHead.
    b += L"<p class=MsoNormal style='margin-left:21.0pt;text-indent:-21.0pt;mso-list:l0 level1 lfo1;tab-stops:list "
         L"21.0pt'>"
         L"<![if !supportLists]><span lang=EN-US style='mso-fareast-font-family:\"Times New Roman\"'><span "
         L"style='mso-list:Ignore'>" +
         k +
         L".<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp;&nbsp; </span></span>"
         L"</span><![endif]><span lang=EN-US>List item " +
         k + L"<o:p></o:p></span></p>\r\n\r\n";
    b += L"<table class=MsoNormalTable border=1 cellspacing=0 cellpadding=0\r\n "
         L"style='border-collapse:collapse;border:none;"
         L"mso-border-alt:solid windowtext .5pt;mso-yfti-tbllook:480;mso-padding-alt:0cm 5.4pt 0cm 5.4pt'>\r\n";
    // Nine cells per block; for block 5 they read R0C0-5 to R2C2-5.
    for (int row = 0; row < 3; ++row) {
        b += L" <tr style='mso-yfti-irow:" + std::to_wstring(row) + L"'>\r\n";
        for (int col = 0; col < 3; ++col) {
            b += L"  <td width=189 valign=top style='width:142.0pt;border:solid windowtext 1.0pt;mso-border-alt:solid "
                 L"windowtext .5pt;padding:0cm 5.4pt 0cm 5.4pt'>\r\n  <p class=MsoNormal><span lang=EN-US>R" +
                 std::to_wstring(row) + L"C" + std::to_wstring(col) + L"-" + k +
                 L"<o:p></o:p></span></p>\r\n  </td>\r\n";
        }
        b += L" </tr>\r\n";
    }
    b += L"</table>\r\n\r\n";
    // Two small inline pictures, one in a sub and one in a span lowered by position:relative.
    // RemoveAbsolutePositions passes over that span, as "absolute" does not follow "position:".
    b += L"<p class=MsoNormal style='vertical-align:middle'><span lang=EN-US>E=mc<sub><img width=12 height=15 "
         L"style='width:9pt;height:11pt' src=\"Benchmark.files/image" +
         k +
         L"a.gif\"></sub> and <span "
         L"style='position:relative;top:3.0pt;mso-text-raise:-3.0pt'><img width=30 height=20 "
         L"src=\"Benchmark.files/image" +
         k + L"b.gif\"></span><o:p></o:p></span></p>\r\n\r\n";
    b += L"<p class=MsoNormal><span lang=EN-US><!--[if gte vml 1]><v:shape id=\"_x0000_i" + k +
         L"\"\r\n type=\"#_x0000_t75\" style='width:207.75pt;height:155.25pt'>\r\n <v:imagedata "
         L"src=\"Benchmark.files/image" +
         k +
         L".png\" o:title=\"pic\"/>\r\n</v:shape><![endif]--><![if !vml]><img width=277 height=207\r\n"
         L"src=\"Benchmark.files/image" +
         k + L".jpg\" v:shapes=\"_x0000_i" + k + L"\"><![endif]><o:p></o:p></span></p>\r\n\r\n";
    b += Word2016Shapes(n);
    // RemoveAbsolutePositions would turn this style into "text-align:center;;left:-12.0pt",
    // keeping both semicolons. The note is an ordinary comment, unlike the conditional ones above.
    b += L"<p class=MsoNormal align=center style='text-align:center;position:absolute;left:-12.0pt'><span lang=EN-US "
         L"style='font-size:9.0pt'>Figure " +
         k + L"<!-- note " + k + L" --><o:p></o:p></span></p>\r\n\r\n";
    return b;
}

}  // namespace

std::wstring MakeWordStyleHtml(size_t utf8Bytes) {
    std::wstring page = kHead;
    // The tail is counted before the loop though it is appended after it; otherwise the page would
    // overshoot by the tail as well.
    size_t bytes = Utf8Length(page) + Utf8Length(kTail);
    // The page passes the size by less than one block. A size no larger than head and tail
    // together gives a page without blocks.
    for (size_t n = 1; bytes < utf8Bytes; ++n) {
        const std::wstring block = Block(n);
        // Only the new block is measured; measuring the whole page each time would make the work
        // grow with the square of its size.
        bytes += Utf8Length(block);
        page += block;
    }
    page += kTail;
    return page;
}

}  // namespace pelmora::bench
