/*
 * Checks the prompt's texts for each language code, including the fallback: an empty code and the
 * upper-case zh-CN both get the English texts, so the match is case-sensitive.
 */
#include <gtest/gtest.h>

#include "activex/capture/prompt/prompt_texts.h"

using namespace pelmora;

TEST(PromptTexts, ByLanguage) {
    struct Case {
        std::wstring language, title, hint, button;
        bool boxed;
    } const cases[] = {
        {L"zh-cn", L"截屏", L"请将您要截取的窗口调到最前", L"开始截屏", false},
        {L"zh-tw", L"截屏", L"請將您要截取的視窗調到最前", L"開始截屏", false},
        {L"en", L"Capture", L"Bring the window you want to capture to the front.", L"Capture", true},
        {L"", L"Capture", L"Bring the window you want to capture to the front.", L"Capture", true},
        {L"zh-CN", L"Capture", L"Bring the window you want to capture to the front.", L"Capture", true},
    };
    for (const Case& c : cases) {
        const PromptTexts texts = PromptTextsFor(c.language);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.hint, c.hint);
        EXPECT_EQ(texts.startButton, c.button);
        // Stops the test on a mismatch, because the block below dereferences the optional.
        ASSERT_EQ(texts.hintBox.has_value(), c.boxed);
        if (c.boxed) {
            // The box spans x 16 to 238 and y 32 to 60, which ends above the start button's top at
            // 64.
            EXPECT_EQ(texts.hintBox->left, 16);
            EXPECT_EQ(texts.hintBox->top, 32);
            EXPECT_EQ(texts.hintBox->width, 222);
            EXPECT_EQ(texts.hintBox->height, 28);
        }
    }
}
