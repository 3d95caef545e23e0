// Our own "%.15G" text: the forms of the table, and the same text as the C library's formatted
// output for many values (checked against glibc, whose conversion is exact and rounds ties to even).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "client/machine_code/number_text.h"

namespace pelmora::traydesk {
namespace {

std::string LibraryText(double value, int digits) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

TEST(GeneralNumberText, FormsOfTheTable) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.5e20, "1.5E+20"},
        {1e15, "1E+15"},
        {1.23456789012345678e17, "1.23456789012346E+17"},
        {999999999999999.0, "999999999999999"},  // 15 digits: still plain
        {9999999999999999.0, "1E+16"},           // rounds up into the next power of ten
        {123456789012345.0, "123456789012345"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},  // exponent -4: plain
        {0.00001, "1E-05"},  // exponent -5: scientific
        {1.0, "1"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e100, "1E+100"},  // three exponent digits when needed
        {DBL_MAX, "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.value, 15), c.text) << c.text;
}

TEST(GeneralNumberText, ExactTiesGoToTheEvenNeighbour) {
    EXPECT_EQ(GeneralNumberText(2.5, 1), "2");
    EXPECT_EQ(GeneralNumberText(3.5, 1), "4");
    EXPECT_EQ(GeneralNumberText(0.125, 2), "0.12");
    EXPECT_EQ(GeneralNumberText(0.375, 2), "0.38");
    EXPECT_EQ(GeneralNumberText(1000000000000000.5, 16), "1000000000000000");  // 2^-1 exactly: a tie
    EXPECT_EQ(GeneralNumberText(1000000000000001.5, 16), "1000000000000002");
    EXPECT_EQ(GeneralNumberText(0.15, 1), "0.1");  // 0.1499999... in binary: below the tie
}

TEST(GeneralNumberText, RejectsAnImpossibleDigitCount) {
    EXPECT_THROW(GeneralNumberText(1.0, 0), std::invalid_argument);
    EXPECT_THROW(GeneralNumberText(1.0, 41), std::invalid_argument);
}

TEST(GeneralNumberText, SameAsTheLibraryForManyValues) {
    std::mt19937_64 random(20240518);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {  // any bit pattern that is a finite double
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
    }
    std::uniform_real_distribution<double> exponent(-30, 320);
    for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    for (int n = 1; n < 400; ++n) values.push_back(std::ldexp(1.0, n));  // powers of two end in ...5 ties
    for (int digits : {15, 1, 6, 17}) {
        for (double value : values) {
            ASSERT_EQ(GeneralNumberText(value, digits), LibraryText(value, digits)) << digits << " digits";
        }
    }
}

}  // namespace
}  // namespace pelmora::traydesk
