/*
 * Checks the general text helpers together: option strings, number padding, cutting and splitting,
 * length conversion, time stamps, case-insensitive comparison, number parsing and file name rules.
 * Each test stands alone and shares no state with the others; the one common type is the row of
 * texts used by two of the tables.
 */
#include <gtest/gtest.h>

#include "activex/core/general/extensions.h"
#include "activex/core/general/numbers.h"
#include "activex/core/general/options.h"

using namespace pelmora;

// The length table below reuses this row and leaves `key` null, since its loop does not read it.
struct OptionCase {
    const wchar_t* text;
    const wchar_t* key;
    const wchar_t* expected;
};

// "<default>" serves as the fallback because no row holds it as a value, so a missing key can be
// told from an empty value.
TEST(GetOption, ParsesPairsByTheRules) {
    const OptionCase cases[] = {
        {L"mode:html;api:0", L"api", L"0"},
        {L"mode:html;api:0", L"API", L"0"},                 // keys ignore case
        {L"mode:html;api:0", L"printimage", L"<default>"},  // missing key
        {L" Mode : HTML ;", L"mode", L"HTML"},              // both parts trimmed, value case kept
        {L"url:a:b", L"url", L"<default>"},                 // a second ":" drops the piece
        {L"a:1;a:2", L"a", L"1"},                           // first match wins
        {L"", L"a", L"<default>"},
        {L"x;a:;b:2", L"a", L""},                           // empty value is a value
        {L"a:1", L" a", L"<default>"},                      // the key argument is not trimmed
        {L"\tmode:html", L"mode", L"<default>"},            // only spaces are trimmed
    };
    for (const OptionCase& c : cases)
        EXPECT_EQ(GetOption(c.text, c.key, L"<default>"), c.expected) << c.text << " / " << c.key;
}

// The field takes the wider of width and the digits of maximum: 7 with width 3 and maximum 1500
// needs four digits, hence "0007". A maximum of 0 adds nothing, and 1000 stays whole although its
// maximum of 999 has three digits.
TEST(PadNumber, WidthIsAMinimumAndDigitsAreNeverDropped) {
    struct Case {
        int32_t number, width, maximum;
        const wchar_t* expected;
    } const cases[] = {
        {7, 3, 0, L"007"},   {7, 3, 1500, L"0007"}, {12, 3, 100, L"012"}, {12, 3, 1000, L"0012"},
        {5, 0, 0, L"5"},     {1234, 3, 0, L"1234"}, {1000, 3, 999, L"1000"}, {0, 3, 0, L"000"},
    };
    for (const Case& c : cases) EXPECT_EQ(PadNumber(c.number, c.width, c.maximum), c.expected) << c.number;
    // Upload request numbers stay distinct past 999.
    EXPECT_NE(PadNumber(1, 3, 0), PadNumber(1001, 3, 0));
}

TEST(CutAtDelimiter, CutsAtTheFirstOccurrence) {
    // The length is passed because the constructor would otherwise stop at the embedded NUL and
    // leave nothing to cut.
    const std::wstring withNul(L"abc\0def", 7);
    EXPECT_EQ(CutAtDelimiter(withNul, std::wstring(1, L'\0')), L"abc");
    EXPECT_EQ(CutAtDelimiter(L"a;b;c", L";"), L"a");
    EXPECT_EQ(CutAtDelimiter(L"abc", L";"), L"abc");
    // An empty delimiter is found at position 0, so nothing remains before it.
    EXPECT_EQ(CutAtDelimiter(L"abc", L""), L"");
}

// The factor is 28.35 points to the centimetre: 2 * 28.35 = 56.7. A missing number before "cm"
// differs from a bad one: "cm" comes back as it is, while "xcm" gives "".
TEST(ToPoints, ConvertsCentimetresLocaleFree) {
    const OptionCase cases[] = {
        {L"2cm", nullptr, L"56.7"}, {L"2 cm", nullptr, L"56.7"}, {L" 1.5CM ", nullptr, L"42.525"},
        {L"xcm", nullptr, L""},     {L"12pt", nullptr, L"12"},   {L"1.5in", nullptr, L"1.5in"},
        {L"cm", nullptr, L"cm"},    {L"0cm", nullptr, L"0"},     {L"1,5cm", nullptr, L""},
    };
    for (const OptionCase& c : cases) EXPECT_EQ(ToPoints(c.text), c.expected) << c.text;
}

// Four digits of year, two each for month, day, hour, minute and second, and three for
// milliseconds make 17, so the stamps sort as text in time order.
TEST(FormatTimeStamp, HasSeventeenZeroPaddedDigits) {
    EXPECT_EQ(FormatTimeStamp(2026, 1, 2, 3, 4, 5, 6), L"20260102030405006");
    EXPECT_EQ(FormatTimeStamp(2026, 12, 31, 23, 59, 59, 999), L"20261231235959999");
}

// Pieces are not trimmed, and a trailing delimiter yields one last empty piece. Joining the pieces
// with the delimiter gives the input back.
TEST(SplitText, KeepsEmptyPieces) {
    using Pieces = std::vector<std::wstring>;
    EXPECT_EQ(SplitText(L"a||b", L"|"), (Pieces{L"a", L"", L"b"}));
    EXPECT_EQ(SplitText(L"p, h1,", L","), (Pieces{L"p", L" h1", L""}));
    EXPECT_EQ(SplitText(L"", L"|"), (Pieces{L""}));
    EXPECT_EQ(SplitText(L"a::b", L"::"), (Pieces{L"a", L"b"}));
    // An empty delimiter leaves the text whole, unlike in CutAtDelimiter, where it gives "".
    EXPECT_EQ(SplitText(L"a|b", L""), (Pieces{L"a|b"}));
}

// "[" and "{" differ by just the bit that separates capitals from small letters in ASCII, so
// folding by that bit alone would make them equal.
TEST(IgnoringCase, ComparesAsToLowerTextWould) {
    EXPECT_TRUE(EqualsIgnoringCase(L"StartHTML", L"starthtml"));
    EXPECT_TRUE(EqualsIgnoringCase(L"", L""));
    EXPECT_FALSE(EqualsIgnoringCase(L"key", L"keys"));
    EXPECT_FALSE(EqualsIgnoringCase(L"a[", L"a{"));  // only letters fold: "[" is no upper-case "{"

    EXPECT_TRUE(StartsWithIgnoringCase(L"Microsoft Word", L"MICROSOFT"));
    // The empty prefix fits any text; a prefix longer than the text does not fit.
    EXPECT_TRUE(StartsWithIgnoringCase(L"x", L""));
    EXPECT_FALSE(StartsWithIgnoringCase(L"Micro", L"Microsoft"));
    EXPECT_FALSE(StartsWithIgnoringCase(L"Kingsoft", L"Microsoft"));
}

// Blanks are accepted around the number and between sign and digits, so "- 4" is -4. Hexadecimal
// notation is refused.
TEST(ParseAutomationNumber, AcceptsTheAutomationSyntaxOnly) {
    struct Case {
        const wchar_t* text;
        bool isNumber;
        double value;
    } const cases[] = {
        {L"2.5", true, 2.5},  {L" -1 ", true, -1}, {L"+3", true, 3},   {L"1e3", true, 1000},
        {L".5", true, 0.5},   {L"5.", true, 5},    {L"abc", false, 0}, {L"", false, 0},
        {L"1e", false, 0},    {L"1 2", false, 0},  {L"- 4", true, -4}, {L"0x10", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<double> parsed = ParseAutomationNumber(c.text);
        // An assertion, so that a wrongly accepted or refused text ends the test before its value
        // matters.
        ASSERT_EQ(parsed.has_value(), c.isNumber) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
        }
    }
}

// Without a dot, or with nothing after it, the extension is "". The case of the name is kept.
TEST(Extensions, FollowTheLastDot) {
    EXPECT_EQ(GetExtension(L"C:\\a.b\\file"), L"b\\file");
    EXPECT_EQ(GetExtension(L"C:\\dir\\file"), L"");
    EXPECT_EQ(GetExtension(L"Photo.JPG"), L"JPG");
    EXPECT_EQ(GetExtension(L"name."), L"");
    EXPECT_EQ(GetExtension(L"a.tar.gz"), L"gz");

    // List entries are trimmed and compared without case, and they are written without a dot.
    EXPECT_TRUE(HasExtension(L"Photo.JPG", L"gif| jpg |png"));
    EXPECT_FALSE(HasExtension(L"Photo.jpg ", L"jpg"));  // the extension itself is not trimmed
    EXPECT_FALSE(HasExtension(L"Photo.jpg", L""));
    EXPECT_FALSE(HasExtension(L"Photo", L"jpg"));
    EXPECT_FALSE(HasExtension(L"Photo.jpg", L".jpg"));
    EXPECT_FALSE(HasExtension(L"Photo.", L"jpg||"));
}

// The limit is multiplied by 1024. A limit of 0 admits just an empty file, and a negative one
// refuses even that.
TEST(Extensions, SizeLimitInKilobytesTakesAFileExactlyAtIt) {
    EXPECT_TRUE(FitsSizeLimit(102400, 100));
    EXPECT_FALSE(FitsSizeLimit(102401, 100));
    EXPECT_TRUE(FitsSizeLimit(0, 0));
    EXPECT_FALSE(FitsSizeLimit(1, 0));
    EXPECT_FALSE(FitsSizeLimit(0, -1));
}

// Both ends must match. An empty prefix puts no demand on the start of the name.
TEST(Extensions, NameFilterIgnoresCase) {
    EXPECT_TRUE(NameMatchesFilter(L"slide1.gif", L"", L"1.GIF"));
    EXPECT_TRUE(NameMatchesFilter(L"Slide11.gif", L"", L"1.GIF"));
    EXPECT_FALSE(NameMatchesFilter(L"slide2.gif", L"", L"1.gif"));
    EXPECT_TRUE(NameMatchesFilter(L"Pelmora_x.htm", L"pelmora_", L".HTM"));
    EXPECT_FALSE(NameMatchesFilter(L"x.htm", L"pelmora_", L".htm"));
    // A name shorter than the suffix must answer false without reading before its start.
    EXPECT_FALSE(NameMatchesFilter(L"a", L"", L"1.gif"));
}
