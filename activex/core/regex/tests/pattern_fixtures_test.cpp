// The shared fixture table run through our functions.
#include <gtest/gtest.h>

#include "activex/core/regex/reg_exp.h"
#include "activex/core/regex/tests/pattern_fixtures.h"

using namespace pelmora;
using fixtures::PatternOp;

// The checks are EXPECT and not ASSERT, so a mismatch in one row is recorded and the later rows
// still run.
TEST(PatternFixtures, EveryRowGivesTheScriptEnginesResult) {
    for (const fixtures::PatternFixture& f : fixtures::kPatternFixtures) {
        // All rows pass through the same few checks, so this trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << f.user << " pattern " << testing::PrintToString(std::wstring(f.pattern))
                                        << " text " << testing::PrintToString(std::wstring(f.text)));
        switch (f.op) {
            case PatternOp::Replace:
                EXPECT_EQ(RegReplace(f.text, f.pattern, f.replacement), f.expected);
                break;
            case PatternOp::ReplaceAll:
                EXPECT_EQ(RegReplaceAll(f.text, f.pattern, f.replacement), f.expected);
                break;
            case PatternOp::SubMatch:
                EXPECT_EQ(RegSubMatch(f.text, f.pattern, f.group), f.expected);
                break;
            case PatternOp::Test:
                // RegTest takes the pattern first, unlike the other functions. The expected text
                // becomes a bool here: a row holding "false" expects no match.
                EXPECT_EQ(RegTest(f.pattern, f.text), std::wstring(f.expected) == L"true");
                break;
        }
    }
}
