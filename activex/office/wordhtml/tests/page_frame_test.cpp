// The page frame's arithmetic: lengths in points or centimetres, written with "." whatever the locale.
#include <gtest/gtest.h>

#include <locale>

#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {
namespace {

// Runs FrameBody on the body text "B" and compares the whole returned string, so a difference in a
// single character fails. Framed sets the frame options and passes size and margins on; the tests
// then expect either the bare body or kHead followed by the declarations and the closing table
// markup. kHead leaves its style attribute open, so an expectation has to add the closing quote
// itself. The last test repeats the calculation in points and the one in centimetres under a
// global locale with a decimal comma.
const std::wstring kHead =
    LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;)";

// The frame is switched on in each call; pageMargin alone chooses between the text width and the
// full page width with padding.
std::wstring Framed(const std::wstring& size, const std::wstring& margin, bool pageMargin = false) {
    WordHtmlOptions options;
    options.frameAtTextWidth = true;
    options.frameWithMargins = pageMargin;
    return FrameBody(L"B", size, margin, options);
}

struct FrameCase {
    const wchar_t* size;
    const wchar_t* margin;
    const wchar_t* widthDeclaration;  // nullptr: no frame
};

// Margins run top, right, bottom, left, and the second and fourth come off the width: 595.3 - 90 -
// 90 = 415.3. A centimetre counts as 28.35 points, so 21cm is 595.35 and 3.17cm is 89.8695, which
// leaves 415.611.
TEST(PageFrame, WidthIsThePageWidthLessBothSideMargins) {
    const FrameCase cases[] = {
        {L"595.3pt 841.9pt", L"72.0pt 90.0pt 72.0pt 90.0pt", L"width:415.3pt;"},
        {L"21cm 29.7cm", L"2.54cm 3.17cm 2.54cm 3.17cm", L"width:415.611pt;"},
        {L" 612pt 792pt ", L" 1in 90pt 1in 72pt ", L"width:450pt;"},  // only the side margins must be numbers
        {L"612PT 792PT", L"72PT 72PT 72PT 72PT", L"width:468pt;"},
        {L"8.5in 11in", L"72pt 90pt 72pt 90pt", nullptr},
        {L"595.3pt  841.9pt", L"72pt 90pt 72pt 90pt", nullptr},  // two blanks: three pieces
        {L"595.3pt", L"72pt 90pt 72pt 90pt", nullptr},
        {L"595.3pt 841.9pt", L"72pt 90pt 72pt", nullptr},
        {L"595.3pt 841.9pt", L"72pt 1in 72pt 90pt", nullptr},
        {L"595.3pt 841.9pt", L"72pt 90,5pt 72pt 90pt", nullptr},  // a comma is no decimal sign
        {L"xcm 841.9pt", L"72pt 90pt 72pt 90pt", nullptr},
        {L"", L"", nullptr},
        {L"595.3pt 841.9pt", L"   ", nullptr},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size '" << std::string(c.size, c.size + wcslen(c.size)) << "'");
        const std::wstring result = Framed(c.size, c.margin);
        // Unreadable lengths are no error: the body comes back with no table around it.
        if (c.widthDeclaration == nullptr) {
            EXPECT_EQ(result, L"B");
        } else {
            EXPECT_EQ(result, kHead + c.widthDeclaration + L"\"><tr><td>B</td></tr></table>");
        }
    }
}

TEST(PageFrame, WithPageMarginTheFrameHasTheFullWidthAndTheMarginsAsPadding) {
    // 21 * 28.35 = 595.35 with nothing taken off. The padding repeats the margins in their own
    // unit, without the outer blanks.
    EXPECT_EQ(Framed(L"21cm 29.7cm", L" 2.54cm 3.17cm 2.54cm 3.17cm ", true),
              kHead + L"width:595.35pt;padding:2.54cm 3.17cm 2.54cm 3.17cm;\"><tr><td>B</td></tr></table>");
}

// A locale whose decimal sign is a comma, as the users' systems in many countries have.
struct CommaDecimal : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
};
// Wide and narrow characters use separate facets, so both are replaced.
struct CommaDecimalNarrow : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(PageFrame, NumbersDoNotFollowTheUsersLocale) {
    // The locale owns the facets passed to it with new and deletes them itself.
    const std::locale previous =
        std::locale::global(std::locale(std::locale(std::locale::classic(), new CommaDecimal), new CommaDecimalNarrow));
    const std::wstring points = Framed(L"595.3pt 841.9pt", L"72.0pt 90.0pt 72.0pt 90.0pt");
    const std::wstring centimetres = Framed(L"21cm 29.7cm", L"2.54cm 3.17cm 2.54cm 3.17cm", true);
    // Restored before the checks, so that neither failure messages nor later tests run with the
    // comma.
    std::locale::global(previous);
    EXPECT_EQ(points, kHead + L"width:415.3pt;\"><tr><td>B</td></tr></table>");
    EXPECT_EQ(centimetres,
              kHead + L"width:595.35pt;padding:2.54cm 3.17cm 2.54cm 3.17cm;\"><tr><td>B</td></tr></table>");
}

}  // namespace
}  // namespace pelmora
