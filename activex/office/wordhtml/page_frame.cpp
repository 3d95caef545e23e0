// The page frame: the body centred in a table as wide as the document's text column.
// Lengths are read and written with "." as the decimal sign whatever the user's locale.
#include <optional>
#include <vector>

#include "activex/core/general/css_length.h"
#include "activex/core/general/numbers.h"
#include "activex/core/general/text_functions.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// Digits with an optional sign and decimal point; nothing else (no blanks, units or exponent).
std::optional<double> DecimalNumber(const std::wstring& text) {
    // The spelling is checked before ParseAutomationNumber sees the text: "12.", ".5" and "-3"
    // pass, while "1.2.3", "12pt", "." and an empty string give no value.
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= L'0' && text[i] <= L'9') {
            ++digits;
        } else if (text[i] == L'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return ParseAutomationNumber(text);
}

}  // namespace

// Takes the page width from the first of two blank-separated lengths, and the side margins from
// the second and fourth of four, in the CSS order top, right, bottom, left. A list with another
// number of pieces leaves its strings empty, which DecimalNumber then turns into no value.
std::wstring FrameBody(const std::wstring& body, const std::wstring& pageSize, const std::wstring& pageMargin,
                       const WordHtmlOptions& options) {
    std::wstring width, rightMargin, leftMargin;
    const std::wstring size = TrimSpaces(pageSize);
    if (!size.empty()) {
        const auto pieces = SplitText(size, L" ");
        if (pieces.size() == 2) width = ToPoints(pieces[0]);
    }
    const std::wstring margin = TrimSpaces(pageMargin);
    if (!margin.empty()) {
        const auto pieces = SplitText(margin, L" ");
        if (pieces.size() == 4) {
            rightMargin = ToPoints(pieces[1]);
            leftMargin = ToPoints(pieces[3]);
        }
    }
    const auto widthValue = DecimalNumber(width);
    const auto rightValue = DecimalNumber(rightMargin);
    const auto leftValue = DecimalNumber(leftMargin);
    // Framing needs all three numbers. Without one of them the body goes back bare, so
    // frameOnPaper and scrollingFrame have no effect either.
    if (!widthValue || !rightValue || !leftValue) return body;

    std::wstring head =
        LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;)";
    if (options.frameWithMargins) {
        head += L"width:" + width + L"pt;padding:" + margin + L";";
    } else {
        // The text column without its margins: a 600pt page with 90pt on each side gives 420pt.
        head += L"width:" + FormatNumber(*widthValue - *leftValue - *rightValue) + L"pt;";
    }
    // The quote closes the style attribute that head opened and both branches left open.
    std::wstring framed = head + L"\"><tr><td>" + body + L"</td></tr></table>";
    if (options.frameOnPaper) {
        framed =
            LR"(<table cellspacing=0 cellpadding=0 align=center style="border-top:1px solid #000000;)"
            LR"(border-left:1px solid #000000;border-right:3px solid #000000;border-bottom:3px solid #000000;">)"
            LR"(<tr><td style="background-color:#ffffff;">)" +
            framed + L"</td></table>";
    }
    // Applied last, so the scrolling box holds the paper table too.
    if (options.scrollingFrame) framed = LR"(<div style="width:100%;overflow:auto;">)" + framed + L"</div>";
    return framed;
}

}  // namespace pelmora
