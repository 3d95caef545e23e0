/*
 * Runs AccessKeyOf over a table of captions with marks in different places, doubled ampersands, a
 * trailing ampersand and no mark at all.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/behaviour/access_key.h"

using namespace pelmora;

TEST(AccessKey, TheCharacterAfterASingleAmpersand) {
    struct Case {
        const wchar_t* caption;
        std::optional<wchar_t> key;
    } const cases[] = {
        {L"&Capture", L'C'},
        {L"Cap&ture", L't'},
        {L"Save && &quit", L'q'},  // "&&" is a literal ampersand, the mark comes after it
        {L"A && B", std::nullopt},
        {L"Trailing&", std::nullopt},
        {L"", std::nullopt},
        {L"Capture", std::nullopt},
        {L"&a &b", L'a'},  // the first mark counts
        {L"\x5F00\x59CB(&S)", L'S'},
        {L"&&&x", L'x'},
    };
    for (const Case& c : cases) {
        // The pointer difference is the row's index, so a failed expectation tells which caption
        // caused it.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(AccessKeyOf(c.caption), c.key);
    }
}
