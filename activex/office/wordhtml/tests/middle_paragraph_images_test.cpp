// The one-pass centring of formula pictures in vertically centred paragraphs against
// hand-derived results and against the pattern it replaces.
#include "activex/office/wordhtml/middle_paragraph_images.h"

#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Checks where the centring style is put in when a picture follows a paragraph whose style holds a
// middle alignment. The same rows go through the one-pass function and the pattern oracle, and
// both must give the expected text exactly, with blanks and letter case outside the inserted
// attribute unchanged.
struct MiddleCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

// Has to stay in the namespace of the struct, where gtest looks for it; it makes a failing row
// show its name instead of raw bytes.
void PrintTo(const MiddleCase& c, std::ostream* os) { *os << c.name; }

// A macro because adjacent literals are joined only at compile time, inside the table rows. The
// text begins with a blank since it goes right behind "img", ahead of the white space already
// there.
#define CENTRED L" style=\"vertical-align:middle;\""

// A match runs from the styled opening tag over the first picture with attributes to a closing p
// tag. It does not stop at the end of its own paragraph: when that one has no picture, the picture
// of the next paragraph is centred. Without a later closing tag nothing changes. The search goes
// on behind the closing tag, so in the nested row the second opening is used up by the first match
// and picture b stays as it was. The alignment may stand in any attribute behind "style", but not
// before it.
const MiddleCase kCases[] = {
    {"word_shape", L"<p class=x style='vertical-align:middle'>a<img width=1 src=\"e.gif\">b</p>",
     L"<p class=x style='vertical-align:middle'>a<img" CENTRED L" width=1 src=\"e.gif\">b</p>"},
    {"no_middle", L"<p style='vertical-align:top'><img src=a></p>", L"<p style='vertical-align:top'><img src=a></p>"},
    {"blanks_around_signs", L"<p style = \"x;vertical-align : middle;\"><img src=a></p>",
     L"<p style = \"x;vertical-align : middle;\"><img" CENTRED L" src=a></p>"},
    {"case_ignored", L"<P STYLE='VERTICAL-ALIGN:MIDDLE'><IMG SRC=a></P>",
     L"<P STYLE='VERTICAL-ALIGN:MIDDLE'><IMG" CENTRED L" SRC=a></P>"},
    {"only_the_first_picture", L"<p style='vertical-align:middle'><img src=a><img src=b></p>",
     L"<p style='vertical-align:middle'><img" CENTRED L" src=a><img src=b></p>"},
    {"picture_of_a_later_paragraph", L"<p style='vertical-align:middle'>a</p><p><img src=b></p>",
     L"<p style='vertical-align:middle'>a</p><p><img" CENTRED L" src=b></p>"},
    {"no_closing_paragraph", L"<p style='vertical-align:middle'><img src=a>",
     L"<p style='vertical-align:middle'><img src=a>"},
    {"bare_picture_skipped", L"<p style='vertical-align:middle'><img><img\t>x<img src=b></p>",
     L"<p style='vertical-align:middle'><img><img\t>x<img" CENTRED L" src=b></p>"},
    {"picture_needs_white_space", L"<p style='vertical-align:middle'><imgx src=a></p>",
     L"<p style='vertical-align:middle'><imgx src=a></p>"},
    {"paragraph_needs_white_space", L"<pre style='vertical-align:middle'><img src=a></p>",
     L"<pre style='vertical-align:middle'><img src=a></p>"},
    {"style_needs_white_space_before", L"<p xstyle='vertical-align:middle'><img src=a></p>",
     L"<p xstyle='vertical-align:middle'><img src=a></p>"},
    {"middle_needs_a_quote_after", L"<p style='vertical-align:middle><img src=a></p>",
     L"<p style='vertical-align:middle><img src=a></p>"},
    {"middle_in_another_attribute", L"<p style='a' title='vertical-align:middle'><img src=a></p>",
     L"<p style='a' title='vertical-align:middle'><img" CENTRED L" src=a></p>"},
    {"middle_before_style", L"<p title='vertical-align:middle' style='a'><img src=a></p>",
     L"<p title='vertical-align:middle' style='a'><img src=a></p>"},
    {"each_paragraph",
     L"<p style='vertical-align:middle'><img src=a></p><p style=\"vertical-align:middle\"><img src=b></p>",
     L"<p "
     L"style='vertical-align:middle'><"
     L"img" CENTRED L" src=a></p><p style=\"vertical-align:middle\"><img" CENTRED L" src=b></p>"},
    {"nested_paragraph_start_inside_match",
     L"<p style='vertical-align:middle'><p style='vertical-align:middle'><img "
     L"src=a></p><img src=b></p>",
     L"<p style='vertical-align:middle'><p style='vertical-align:middle'><img" CENTRED L" src=a></p><img src=b></p>"},
    {"unclosed_tag", L"<p style='vertical-align:middle'", L"<p style='vertical-align:middle'"},
};

#undef CENTRED

class MiddleParagraphImages : public ::testing::TestWithParam<MiddleCase> {};

TEST_P(MiddleParagraphImages, GivesTheExpectedText) {
    EXPECT_EQ(CentreImagesOfMiddleParagraphs(GetParam().text), GetParam().expected);
}

// Compares the oracle with the same literal and not with the one-pass result, so an error common
// to both still shows.
TEST_P(MiddleParagraphImages, AgreesWithThePattern) {
    EXPECT_EQ(test::CentreImagesOfMiddleParagraphsByPattern(GetParam().text), GetParam().expected);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MiddleParagraphImages, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MiddleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelmora
