// The converters' failure rule: a failing step is noted and skipped, the member goes on, and a
// check point reports the last failure since the one before.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "activex/core/general_win/tests/scripted_dispatch.h"
#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"
#include "common/win/com_owners.h"

namespace pelmora {
namespace {

TEST(StepFailures, AFailingStepIsNotedAndAnswersItsFallback) {
    StepFailures failures;
    // A step that succeeds answers its own value; the fallback -1 is not used.
    EXPECT_EQ(failures.Attempt([] { return 7; }, -1), 7);
    EXPECT_FALSE(failures.any());

    // The return type is written out because a lambda that only throws would be deduced as void
    // and could not answer the int fallback.
    EXPECT_EQ(failures.Attempt([]() -> int { throw WinError(E_FAIL, std::wstring(L"first")); }, -1), -1);
    // Without a fallback the step answers a value-initialized result, here an empty string. Its
    // note replaces "first", which is why Take answers "second" below.
    EXPECT_EQ(failures.Attempt([]() -> std::wstring { throw WinError(E_FAIL, std::wstring(L"second")); }), L"");
    bool ranAfter = false;
    failures.Attempt([&] { ranAfter = true; });
    EXPECT_TRUE(ranAfter) << "the member goes on after a failed step";

    EXPECT_EQ(failures.Take(), std::optional<std::wstring>(L"second")) << "the last failure is reported";
    EXPECT_EQ(failures.Take(), std::nullopt) << "a check point forgets what it reported";
}

TEST(StepFailures, OnlyWinErrorFollowsTheRule) {
    StepFailures failures;
    // Attempt catches WinError alone, so running out of memory leaves the member at once and
    // nothing is noted.
    EXPECT_THROW(failures.Attempt([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_FALSE(failures.any());
}

TEST(StepFailures, AStepOnAnObjectNeverMadeKeepsTheReasonItWasNotMade) {
    ComApartment apartment;
    // Default construction leaves the pointer null, as after an Attempt whose creating step
    // failed.
    const AutomationObject none;

    // With no failure noted before it, the missing object is itself the reason and gets reported.
    StepFailures alone;
    alone.Attempt([&] { none.Call(L"Close"); });
    EXPECT_EQ(alone.Take(), std::optional<std::wstring>(L"Object variable not set"));

    StepFailures after;
    after.Attempt([] { throw WinError(E_FAIL, std::wstring(L"This file could not be found.")); });
    // Note returns early here because a failure is already held; otherwise the file message would
    // be lost to "Object variable not set".
    after.Attempt([&] { none.Call(L"Close"); });
    EXPECT_EQ(after.Take(), std::optional<std::wstring>(L"This file could not be found."));
}

TEST(StepFailures, AMemberThatAnswersNoObjectIsAFailedStep) {
    ComApartment apartment;
    testing::ScriptedDispatch scripted;
    // The ComPtr takes its own reference to an object on the stack. `scripted` is declared first,
    // so it is destroyed after this wrapper has released it.
    const AutomationObject object{Microsoft::WRL::ComPtr<IDispatch>(&scripted)};
    StepFailures failures;
    // Echo answers its argument, a text and not an object, so GetObject throws and Attempt answers
    // an empty AutomationObject.
    const AutomationObject answer = failures.Attempt([&] { return object.GetObject(L"Echo", {AutoVariant(L"x")}); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(failures.Take(), std::optional<std::wstring>(L"Object required: Echo"));
    // The same member read with Get succeeds, so it is the demand for an object that failed above.
    // Take has already cleared that failure, so any() speaks for this step alone.
    EXPECT_EQ(failures.Attempt([&] { return object.Get(L"Echo", {AutoVariant("text")}).Text(); }), L"text");
    EXPECT_FALSE(failures.any());
}

}  // namespace
}  // namespace pelmora
