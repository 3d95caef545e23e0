/*
 * Compares the hints with their full text and the captions with their exact digits, so any change
 * of wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include "activex/capture/region_selector/selector_texts.h"

using namespace pelmora;

// The expected Chinese is typed as characters while the code spells it in escapes, so the
// comparison holds only if the compiler reads this file in its own encoding.
TEST(SelectorTexts, HintByLanguageAndSelection) {
    struct Case {
        std::wstring language;
        bool selected;
        std::wstring hint;
    } const cases[] = {
        {L"zh-cn", false, L"按住左键不放选择截图区域\r\n按右键退出"},
        {L"zh-cn", true, L"双击左键完成截图\r\n按右键重选截图区域"},
        {L"zh-tw", false, L"按住左鍵不放選擇截圖區域\r\n按右鍵退出"},
        {L"zh-tw", true, L"按兩下左鍵完成截圖\r\n按右鍵重選截圖區域"},
        {L"en", false, L"left-click and drag to select the region\r\nright-click to cancel"},
        {L"en", true, L"double left-click to finish\r\nright-click to cancel"},
        {L"ZH-CN", false, L"left-click and drag to select the region\r\nright-click to cancel"},
        {L"", true, L"double left-click to finish\r\nright-click to cancel"},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectorHint(c.language, c.selected), c.hint);
}

TEST(SelectorTexts, SizeCaption) {
    EXPECT_EQ(SelectionSizeCaption(320, 200), L"320x200");
    // Zero is printed like any other number.
    EXPECT_EQ(SelectionSizeCaption(0, 0), L"0x0");
}
