// The remote computer's name as the registry class keeps it.
#include <gtest/gtest.h>

#include "activex/core/registry/machine_name.h"

using namespace pelmora;

TEST(MachineName, NamesStartWithTwoBackslashesAndNoNameClearsIt) {
    const struct {
        const wchar_t* given;
        const wchar_t* kept;
    } cases[] = {
        {L"", L""},
        {L"\\\\", L""},
        {L"\\", L""},
        {L"\\\\\\", L""},
        // Short computer names are names: clearing them would send their writes to this computer.
        {L"pc", L"\\\\pc"},
        {L"a", L"\\\\a"},
        {L"\\\\vm", L"\\\\vm"},
        {L"abc", L"\\\\abc"},
        {L"\\\\a", L"\\\\a"},
        {L"\\\\server", L"\\\\server"},
        {L"\\server", L"\\\\\\server"},  // one backslash is not the prefix
        {L"\u670D\u52A1\u5668", L"\\\\\u670D\u52A1\u5668"},
    };
    for (const auto& c : cases) EXPECT_EQ(MachineName(c.given), c.kept) << c.given;
}
