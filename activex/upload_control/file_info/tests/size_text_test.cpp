/*
 * Pins the texts produced for byte counts by two size formatters and by the decimal formatter. The
 * tables sit on the edges where the unit or the number of decimals changes. Separators come in
 * through NumberSymbols, so the results do not depend on the machine's locale.
 */
#include "activex/upload_control/file_info/size_text.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(FormatFileSize, ChoosesUnitAndDecimalsByTheKilobyteCount) {
    struct Case {
        int64_t size;
        const wchar_t* text;
    } const cases[] = {
        {0, L"0 bytes"},
        {1023, L"1,023 bytes"},
        {1024, L"1.00KB (1,024 bytes)"},
        {10240, L"10.0KB (10,240 bytes)"},
        {102400, L"100KB (102,400 bytes)"},
        {1023999, L"1000KB (1,023,999 bytes)"},
        {1048576, L"1.00MB (1,048,576 bytes)"},
        {104857600, L"100MB (104,857,600 bytes)"},
        {1073741824, L"1.00GB (1,073,741,824 bytes)"},
        {int64_t{5} << 40, L"5120.00GB (5,497,558,138,880 bytes)"},
    };
    const NumberSymbols symbols;
    for (const Case& c : cases) EXPECT_EQ(FormatFileSize(c.size, symbols), c.text) << c.size;
}

TEST(FormatFileSize, UsesTheLocalesSeparators) {
    const NumberSymbols german{L".", L","};
    EXPECT_EQ(FormatFileSize(1024, german), L"1,00KB (1.024 bytes)");
    const NumberSymbols swiss{L"'", L"."};
    EXPECT_EQ(FormatFileSize(1023999, swiss), L"1000KB (1'023'999 bytes)");
}

TEST(FormatSizeText, KilobytesUpToOneMegabyteThenMegabytesThenGigabytes) {
    struct Case {
        int64_t bytes;
        const wchar_t* text;
    } const cases[] = {
        {0, L"0.00 KB"},
        {1536, L"1.50 KB"},
        {1048576, L"1,024.00 KB"},
        {1048577, L"1.00 MB"},
        {1073741824, L"1,024.00 MB"},
        {1073741825, L"1.00 GB"},
        {int64_t{3} << 40, L"3,072.00 GB"},
    };
    const NumberSymbols symbols;
    for (const Case& c : cases) EXPECT_EQ(FormatSizeText(c.bytes, symbols), c.text) << c.bytes;
}

TEST(FormatDecimal, RoundsHalvesAwayFromZeroAndGroupsTheWholePartWhenAsked) {
    const NumberSymbols symbols;
    // 2.5 and 0.125 are exact in binary, so these are true halves; rounding to even would give 2
    // and 0.12.
    EXPECT_EQ(FormatDecimal(2.5, 0, symbols, true), L"3");
    EXPECT_EQ(FormatDecimal(0.125, 2, symbols, true), L"0.13");
    // Rounding carries into a fourth whole digit, so grouping has to look at the rounded number.
    EXPECT_EQ(FormatDecimal(999.996, 2, symbols, true), L"1,000.00");
    EXPECT_EQ(FormatDecimal(1234567, 0, symbols, true), L"1,234,567");
    EXPECT_EQ(FormatDecimal(-1234.5, 1, symbols, true), L"-1,234.5");
    EXPECT_EQ(FormatDecimal(1234567, 0, symbols, false), L"1234567");
}
