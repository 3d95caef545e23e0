// Filter text into the dialog, selection buffer out of it.
#include <gtest/gtest.h>

#include "activex/upload_control/dialogs/dialog_text.h"

using namespace pelmora;

namespace {
// The size is passed because the text holds NULs: built from the pointer alone, the string would
// stop at the first. It counts the NULs written out, not the literal's own terminator.
std::wstring Nul(const wchar_t* text, size_t size) { return std::wstring(text, size); }
}  // namespace

// An item ends in one NUL and the list in a second. A colon splits as a bar does, so "Pictures:
// web" becomes two items and the space stays with " web". An empty filter gives empty text, not a
// lone list end.
TEST(DialogText, FilterItemsEndAtBarsAndColons) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"Images (*.jpg)|*.jpg|All (*.*)|*.*", Nul(L"Images (*.jpg)\0*.jpg\0All (*.*)\0*.*\0\0", 36)},
        {L"\u6240\u6709\u6587\u4EF6(*.*)|*.*", Nul(L"\u6240\u6709\u6587\u4EF6(*.*)\0*.*\0\0", 15)},
        {L"Pictures: web|*.png", Nul(L"Pictures\0 web\0*.png\0\0", 21)},
        {L"", L""},
    };
    for (const auto& [filter, expected] : cases) EXPECT_EQ(DialogFilter(filter), expected) << filter;
}

// A multiple selection arrives as the folder, then the bare file names, with a NUL after each.
TEST(DialogText, SelectionBufferBecomesFullPaths) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {Nul(L"C:\\Docs\0a.txt\0b.txt\0\0\0\0", 23), L"C:\\Docs\\a.txt|C:\\Docs\\b.txt"},
        {Nul(L"C:\\\0a.txt\0b.txt\0\0", 17), L"C:\\a.txt|C:\\b.txt"},  // the root keeps one backslash
        {Nul(L"C:\\Docs\\a.txt\0\0\0", 16), L"C:\\Docs\\a.txt"},       // one file: its path alone
        {Nul(L"D:\\\u6587\u6863\0\u56FE.png\0\0", 13), L"D:\\\u6587\u6863\\\u56FE.png"},
        {Nul(L"\0\0", 2), L""},
    };
    for (const auto& [buffer, expected] : cases) EXPECT_EQ(JoinMultipleSelection(buffer), expected) << expected;
}

// Text without a NUL comes back whole.
TEST(DialogText, SingleChoiceIsTheTextBeforeTheFirstNul) {
    EXPECT_EQ(TextBeforeNul(Nul(L"C:\\a.txt\0\0junk", 14)), L"C:\\a.txt");
    EXPECT_EQ(TextBeforeNul(L"C:\\b.txt"), L"C:\\b.txt");
}
