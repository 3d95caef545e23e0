// The fixture table run through the platform's script regular expressions ("VBScript.RegExp")
// and through our functions: both must give the row's expected result.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/general_win/automation.h"
#include "activex/core/regex/reg_exp.h"
#include "activex/core/regex/tests/pattern_fixtures.h"
#include "activex/core/regex/tests/script_syntax_cases.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"

using namespace pelmora;
using fixtures::PatternOp;
using Microsoft::WRL::ComPtr;

namespace {

// Holds one script engine object per pattern. The pattern and both settings are fixed in the
// constructor, so the methods take only the text to work on.
class ScriptRegExp {
public:
    explicit ScriptRegExp(const std::wstring& pattern) {
        object_ = CreateByProgId(L"VBScript.RegExp");
        UniqueBstr text(ToBstr(pattern));
        Put(L"Pattern", TextArgument(text.get()));
        // Both settings must be on to match the table: without IgnoreCase, "[a-z]" on "A-b" with
        // "x" would give "A-x" and not "x-x"; without Global, Replace would stop after the first
        // match.
        Put(L"IgnoreCase", BoolArgument(true));
        Put(L"Global", BoolArgument(true));
    }

    std::wstring Replace(const std::wstring& text, const std::wstring& replacement) {
        // The two owners live until the method returns, so the raw pointers handed to the call
        // stay valid while it runs.
        UniqueBstr subject(ToBstr(text)), with(ToBstr(replacement));
        AutoVariant result;
        Call(L"Replace", DISPATCH_METHOD, {TextArgument(subject.get()), TextArgument(with.get())}, result.get());
        return result.Text();
    }

    // Walks the engine's object chain: Execute gives the match list, its item 0 the first match,
    // and that match's SubMatches the groups, counted from 0.
    std::wstring SubMatch(const std::wstring& text, int group) {
        UniqueBstr subject(ToBstr(text));
        AutoVariant matches;
        Call(L"Execute", DISPATCH_METHOD, {TextArgument(subject.get())}, matches.get());
        // Borrowed from matches without a reference of its own, so it must not be used after
        // matches is gone.
        IDispatch* list = (*matches).pdispVal;
        AutoVariant count;
        Invoke(list, L"Count", DISPATCH_PROPERTYGET, {}, count.get());
        // An empty list has no item 0, so no match has to be answered before the list is indexed.
        if (count.Long(0) == 0) return L"";
        AutoVariant first, groups, value;
        Invoke(list, L"Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {LongArgument(0)}, first.get());
        Invoke((*first).pdispVal, L"SubMatches", DISPATCH_PROPERTYGET, {}, groups.get());
        Invoke((*groups).pdispVal, L"Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {LongArgument(group)}, value.get());
        // A group that took no part may come back without a value; it counts as empty text, which
        // is also what RegSubMatch gives.
        return (*value).vt == VT_EMPTY || (*value).vt == VT_NULL ? L"" : value.Text();
    }

    bool Test(const std::wstring& text) {
        UniqueBstr subject(ToBstr(text));
        AutoVariant result;
        Call(L"Test", DISPATCH_METHOD, {TextArgument(subject.get())}, result.get());
        // VARIANT_TRUE is -1 and not 1, so the value is compared with VARIANT_FALSE.
        return (*result).vt == VT_BOOL && (*result).boolVal != VARIANT_FALSE;
    }

private:
    // A failed call throws WinError, which fails the test with its description.
    void Put(const wchar_t* name, VARIANT value) {
        Invoke(object_.Get(), name, DISPATCH_PROPERTYPUT, {value}, nullptr);
    }
    void Call(const wchar_t* name, WORD flags, std::initializer_list<VARIANT> arguments, VARIANT* result) {
        Invoke(object_.Get(), name, flags, arguments, result);
    }

    ComPtr<IDispatch> object_;
};

// Brings each operation's outcome to text, Test as "true" or "false", so that it compares directly
// with the row's expected column.
std::wstring ScriptResult(const fixtures::PatternFixture& f) {
    switch (f.op) {
        case PatternOp::Replace:
            return ScriptRegExp(f.pattern).Replace(f.text, f.replacement);
        case PatternOp::ReplaceAll: {
            std::wstring current = f.text;
            // Stops at the first pass that returns its input. "<b><b>x</b></b>" becomes
            // "<b>x</b>", then "x", and a third pass confirms it. A ReplaceAll row must settle
            // like this, since nothing else ends the loop.
            for (std::wstring next; (next = ScriptRegExp(f.pattern).Replace(current, f.replacement)) != current;)
                current = next;
            return current;
        }
        case PatternOp::SubMatch:
            return ScriptRegExp(f.pattern).SubMatch(f.text, f.group);
        case PatternOp::Test:
            return ScriptRegExp(f.pattern).Test(f.text) ? L"true" : L"false";
    }
    return L"";
}

// Gives the same text form as ScriptResult, so one expected value serves both engines.
std::wstring OurResult(const fixtures::PatternFixture& f) {
    switch (f.op) {
        case PatternOp::Replace:
            return RegReplace(f.text, f.pattern, f.replacement);
        case PatternOp::ReplaceAll:
            return RegReplaceAll(f.text, f.pattern, f.replacement);
        case PatternOp::SubMatch:
            return RegSubMatch(f.text, f.pattern, f.group);
        case PatternOp::Test:
            return RegTest(f.pattern, f.text) ? L"true" : L"false";
    }
    return L"";
}

}  // namespace

TEST(PatternFixturesAgainstScriptEngine, BothEnginesGiveTheExpectedResult) {
    // Declared ahead of the loop so that it outlives every script object created inside it.
    const ComApartment apartment;
    ASSERT_TRUE(SUCCEEDED(apartment.result()));
    for (const fixtures::PatternFixture& f : fixtures::kPatternFixtures) {
        SCOPED_TRACE(testing::Message() << f.user << " pattern " << testing::PrintToString(std::wstring(f.pattern))
                                        << " text " << testing::PrintToString(std::wstring(f.text)));
        // Each engine is held against the row and not against the other, so a failure shows which
        // of them deviates.
        EXPECT_EQ(ScriptResult(f), f.expected);
        EXPECT_EQ(OurResult(f), f.expected);
    }
}

TEST(PatternFixturesAgainstScriptEngine, SyntaxAndReplacementRulesAgree) {
    const ComApartment apartment;
    ASSERT_TRUE(SUCCEEDED(apartment.result()));
    for (const fixtures::SyntaxCase& c : fixtures::kScriptSyntaxCases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.pattern)) << " on "
                                        << testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ScriptRegExp(c.pattern).Test(c.text), c.matches);
        EXPECT_EQ(RegTest(c.pattern, c.text), c.matches);
    }
    for (const fixtures::ReplacementCase& c : fixtures::kReplacementCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.replacement)));
        // Only the script engine is asked here; RegReplace runs through the same table in
        // reg_exp_test.cpp.
        EXPECT_EQ(ScriptRegExp(c.pattern).Replace(c.text, c.replacement), c.expected);
    }
}
