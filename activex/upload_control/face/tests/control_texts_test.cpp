/*
 * Checks the language lookup, the completeness of the tables and the texts picked or filled from
 * them. Most expectations use the English table, with Chinese ones where the language itself
 * matters.
 */
#include "activex/upload_control/face/control_texts.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(UploadControlTexts, ThreeLanguagesComparedWithCase) {
    ASSERT_NE(UploadControlTextsFor(L"en"), nullptr);
    EXPECT_STREQ(UploadControlTextsFor(L"en")->totalInitial, L"Progress:0/0 0%");
    EXPECT_STREQ(UploadControlTextsFor(L"zh-cn")->uploadCaption, L"\u4e0a\u4f20");
    EXPECT_STREQ(UploadControlTextsFor(L"zh-tw")->uploadCaption, L"\u4e0a\u50b3");
    EXPECT_EQ(UploadControlTextsFor(L"ZH-CN"), nullptr);
    EXPECT_EQ(UploadControlTextsFor(L"de"), nullptr);
}

// Aggregate initialization leaves fields without a value null, so a table that is one string short
// fails here instead of compiling unnoticed.
TEST(UploadControlTexts, EveryTextIsSetInEveryLanguage) {
    for (const wchar_t* language : {L"zh-cn", L"zh-tw", L"en"}) {
        const UploadControlTexts* texts = UploadControlTextsFor(language);
        ASSERT_NE(texts, nullptr);
        // Walks the struct as an array of pointers. This relies on every field being a const
        // wchar_t*; a field of another type would break both the walk and the count.
        const auto* fields = reinterpret_cast<const wchar_t* const*>(texts);
        for (size_t i = 0; i < sizeof(UploadControlTexts) / sizeof(const wchar_t*); ++i) {
            // Must stop the test, since the next line reads the first character.
            ASSERT_NE(fields[i], nullptr);
            EXPECT_NE(fields[i][0], L'\0') << i;
        }
    }
}

TEST(UploadControlTexts, StatusFilterAndCountTexts) {
    const UploadControlTexts& en = *UploadControlTextsFor(L"en");
    EXPECT_STREQ(StatusTextOf(en, UploadStatus::Wait), L"Waiting");
    EXPECT_STREQ(StatusTextOf(en, UploadStatus::Uploading), L"Uploading");
    EXPECT_STREQ(StatusTextOf(en, UploadStatus::Ok), L"Success");
    EXPECT_STREQ(StatusTextOf(en, UploadStatus::ErrorUpload), L"Failure");
    EXPECT_STREQ(StatusTextOf(en, UploadStatus::Cancel), L".Cancel.");
    EXPECT_EQ(FilterCaptionOf(en, L"flash"), L"Flash");
    EXPECT_EQ(FilterCaptionOf(en, L"file|media"), L"");
    EXPECT_EQ(WithCount(en.retryMessage, 2), L"2 files fail! Do you want to retry?");
    // The first five characters are enough to show the number inserted in the middle of a text:
    // one ideograph, a space, "12" and a space.
    EXPECT_EQ(WithCount(UploadControlTextsFor(L"zh-cn")->retryMessage, 12).substr(0, 5), L"\u6709 12 ");
}
