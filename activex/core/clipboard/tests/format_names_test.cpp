/*
 * Pins down the fixed names of the predefined formats and the prefix test over a list of names,
 * both called directly without a clipboard.
 */
#include "activex/core/clipboard/format_names.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// An empty name and nullopt differ: 6 and 17 give "", while 0, 18 and the registered number 0xC001
// give nullopt, on which Clipboard::FormatName turns to the system.
TEST(PredefinedFormatName, FixedNamesAndGaps) {
    EXPECT_EQ(PredefinedFormatName(1), L"Text");
    EXPECT_EQ(PredefinedFormatName(5), L"Software Arts' Data Interchange information.");
    EXPECT_EQ(PredefinedFormatName(6), L"");
    EXPECT_EQ(PredefinedFormatName(13), L"Text (Unicode)");
    EXPECT_EQ(PredefinedFormatName(15), L"File List");
    EXPECT_EQ(PredefinedFormatName(17), L"");
    EXPECT_EQ(PredefinedFormatName(0), std::nullopt);
    EXPECT_EQ(PredefinedFormatName(18), std::nullopt);
    EXPECT_EQ(PredefinedFormatName(0xC001), std::nullopt);
}

TEST(HasFormatNamePrefix, CaseIgnoredPrefixOnly) {
    const std::vector<std::wstring> names = {L"HTML Format", L"Kingsoft WPS 9.0 Format", L"Kingsoft"};
    EXPECT_TRUE(HasFormatNamePrefix(names, L"kingsoft wps"));
    EXPECT_FALSE(HasFormatNamePrefix(names, L"Kingsoft ET"));
    EXPECT_FALSE(HasFormatNamePrefix(names, L"WPS"));
    EXPECT_FALSE(HasFormatNamePrefix({}, L"Kingsoft"));
}

}  // namespace
}  // namespace pelmora
