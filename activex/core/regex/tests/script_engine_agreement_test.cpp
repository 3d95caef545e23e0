// Our pattern functions against the platform's script regular expressions ("VBScript.RegExp")
// on every fixture pattern: both engines must give the same results.
#include <gtest/gtest.h>

#include <windows.h>

#include "automation.h"
#include "pattern_fixtures.h"
#include "reg_exp.h"
#include "win_handles.h"
#include "win_text.h"

using namespace pelmora;
using namespace pelmora::fixtures;
using Microsoft::WRL::ComPtr;

namespace {

// The platform engine with the library's fixed settings: ignore case, all matches.
class ScriptRegExp {
public:
    // Leaves the engine without pattern or settings when it cannot be created. Callers must check
    // ok() before using the other methods.
    explicit ScriptRegExp(const std::wstring& pattern) {
        created_ = CreateByProgId(L"VBScript.RegExp", engine_);
        if (!created_) return;
        UniqueBstr text(ToBstr(pattern));
        Invoke(engine_.Get(), L"Pattern", DISPATCH_PROPERTYPUT, {TextArgument(text.get())}, nullptr);
        Invoke(engine_.Get(), L"IgnoreCase", DISPATCH_PROPERTYPUT, {BoolArgument(true)}, nullptr);
        // Makes Replace act on all matches; otherwise it would stop after the first.
        Invoke(engine_.Get(), L"Global", DISPATCH_PROPERTYPUT, {BoolArgument(true)}, nullptr);
    }
    bool ok() const { return static_cast<bool>(created_); }

    std::wstring Replace(const std::wstring& text, const std::wstring& replacement) {
        // Both owners stay alive until the method returns, which keeps the raw pointers valid
        // during the call.
        UniqueBstr source(ToBstr(text)), with(ToBstr(replacement));
        OwnedVariant result;
        Invoke(engine_.Get(), L"Replace", DISPATCH_METHOD, {TextArgument(source.get()), TextArgument(with.get())},
               result.get());
        return result.AsText();
    }
    bool Test(const std::wstring& text) {
        UniqueBstr source(ToBstr(text));
        OwnedVariant result;
        Invoke(engine_.Get(), L"Test", DISPATCH_METHOD, {TextArgument(source.get())}, result.get());
        // The answer must be a real boolean. VARIANT_TRUE is -1, so the test is for "not
        // VARIANT_FALSE".
        return (*result).vt == VT_BOOL && (*result).boolVal != VARIANT_FALSE;
    }
    std::wstring SubMatch(const std::wstring& text, int group) {
        UniqueBstr source(ToBstr(text));
        // One variant for each step from the match list to the group's value. They are locals of
        // the whole method, so an object taken from one step is still held while the next step is
        // called on it.
        OwnedVariant matches, count, match, subMatches, value;
        Invoke(engine_.Get(), L"Execute", DISPATCH_METHOD, {TextArgument(source.get())}, matches.get());
        IDispatch* list = (*matches).vt == VT_DISPATCH ? (*matches).pdispVal : nullptr;
        Invoke(list, L"Count", DISPATCH_PROPERTYGET, {}, count.get());
        // Without a match there is no item 0 to ask for, so the method answers with empty text
        // first.
        if (count.AsLong(0) == 0) return L"";
        Invoke(list, L"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {LongArgument(0)}, match.get());
        Invoke((*match).pdispVal, L"SubMatches", DISPATCH_PROPERTYGET, {}, subMatches.get());
        // The group number is passed on as it is, because SubMatches also counts from 0 for the
        // first capturing group.
        Invoke((*subMatches).pdispVal, L"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {LongArgument(group)},
               value.get());
        return value.AsText();
    }

private:
    ComPtr<IDispatch> engine_;
    // Outcome of the creation, kept so that ok() can report it after the constructor has returned.
    AutomationResult created_;
};

std::wstring ScriptResult(const PatternFixture& fixture) {
    ScriptRegExp engine(fixture.pattern);
    // A marker that no row expects, which lets the test tell a missing engine from a wrong result.
    if (!engine.ok()) return L"<no engine>";
    switch (fixture.op) {
        case PatternOp::Replace:
            return engine.Replace(fixture.text, fixture.replacement);
        case PatternOp::ReplaceAll: {
            std::wstring current = fixture.text;
            // Repeats until a pass returns its input, but at most 1000 times, so a text that keeps
            // changing cannot hang the test. For "a  b" with two spaces replaced by one, the first
            // pass gives "a b" and the second confirms it.
            for (int pass = 0; pass < 1000; ++pass) {
                std::wstring next = ScriptRegExp(fixture.pattern).Replace(current, fixture.replacement);
                if (next == current) break;
                current = std::move(next);
            }
            return current;
        }
        case PatternOp::SubMatch:
            return engine.SubMatch(fixture.text, fixture.group);
        case PatternOp::Test:
            return engine.Test(fixture.text) ? L"true" : L"false";
    }
    return L"";
}

// Mirrors ScriptResult case by case, including "true" and "false" for Test, so that the two texts
// can be compared directly.
std::wstring OurResult(const PatternFixture& fixture) {
    switch (fixture.op) {
        case PatternOp::Replace:
            return RegReplace(fixture.text, fixture.pattern, fixture.replacement);
        case PatternOp::ReplaceAll:
            return RegReplaceAll(fixture.text, fixture.pattern, fixture.replacement);
        case PatternOp::SubMatch:
            return RegSubMatch(fixture.text, fixture.pattern, fixture.group);
        case PatternOp::Test:
            // The pattern goes first here, while the other three functions take the text first.
            return RegTest(fixture.pattern, fixture.text) ? L"true" : L"false";
    }
    return L"";
}

}  // namespace

TEST(ScriptEngineAgreement, EveryFixturePatternGivesTheSameResult) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    size_t compared = 0;
    for (const PatternFixture& fixture : kPatternFixtures) {
        const std::wstring script = ScriptResult(fixture);
        // ASSERT and not EXPECT: without the engine each further row would fail for the same
        // reason.
        ASSERT_NE(script, L"<no engine>") << "VBScript.RegExp cannot be created";
        // Two comparisons separate the causes: this one fails when our function differs from the
        // script engine, the next when the row's expected value does.
        EXPECT_EQ(OurResult(fixture), script) << fixture.user << ": " << fixture.pattern << "\n  on: " << fixture.text;
        EXPECT_EQ(script, fixture.expected) << "the fixture's expectation is not the script engine's: "
                                            << fixture.pattern << "\n  on: " << fixture.text;
        ++compared;
    }
    // Keeps an empty table from passing as agreement.
    EXPECT_GT(compared, 0u);
    // Only a successful initialisation may be balanced. That includes S_FALSE, returned when COM
    // was already initialised on this thread, which SUCCEEDED accepts.
    if (SUCCEEDED(com)) CoUninitialize();
}
