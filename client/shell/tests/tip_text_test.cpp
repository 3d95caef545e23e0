// The tip and its NUL fit the field; a cut never splits a surrogate pair.
#include <gtest/gtest.h>

#include <string>

#include "client/shell/tip_text.h"

namespace pelmora::traydesk {
namespace {

TEST(FitTipText, CutsToTheFieldLessItsTerminator) {
    struct Case {
        std::wstring text;
        std::size_t capacity;
        std::wstring fitted;
    };
    const wchar_t high = static_cast<wchar_t>(0xD83D), low = static_cast<wchar_t>(0xDE00);
    const Case cases[] = {
        {L"Dunmere客户端", 128, L"Dunmere客户端"},
        {std::wstring(127, L'x'), 128, std::wstring(127, L'x')},
        {std::wstring(128, L'x'), 128, std::wstring(127, L'x')},
        {std::wstring(200, L'客'), 64, std::wstring(63, L'客')},
        {std::wstring(62, L'x') + high + low + L"y", 64, std::wstring(62, L'x')},  // the pair would be split
        {std::wstring(61, L'x') + high + low + L"y", 64, std::wstring(61, L'x') + high + low},
        {L"abc", 1, L""},
        {L"abc", 0, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(FitTipText(c.text, c.capacity), c.fitted) << c.capacity;
}

}  // namespace
}  // namespace pelmora::traydesk
