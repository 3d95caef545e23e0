// Late-bound calls throw WinError with the failure's code and the text the object or the system
// gave, and pass their arguments in the order the object expects.
#include <gtest/gtest.h>

#include <string>

#include "activex/core/general_win/automation.h"
#include "activex/core/general_win/tests/scripted_dispatch.h"
#include "common/win/com_owners.h"
#include "common/win/system_text.h"

namespace pelmora {
namespace {

using testing::ScriptedDispatch;

// The failure a call throws; fails the test when it throws none.
WinError FailureOf(IDispatch* object, const wchar_t* member) {
    try {
        Invoke(object, member, DISPATCH_METHOD, {}, nullptr);
    } catch (const WinError& error) {
        return error;
    }
    // ADD_FAILURE records the failure without returning, so it can be used in a function that
    // returns a value. The S_OK error built next then also fails the caller's comparisons.
    ADD_FAILURE() << "no failure from " << ::testing::PrintToString(std::wstring(member));
    return WinError(S_OK, std::wstring());
}

// Each test gets its own fixture, so what one test sets on object_ never reaches the next. The
// apartment is declared before the object and so outlives it.
class Automation : public ::testing::Test {
protected:
    void SetUp() override { SetErrorInfo(0, nullptr); }  // no earlier call's text may stand in
    ComApartment apartment_;
    ScriptedDispatch object_;
};

// Each row sets what Raise puts into EXCEPINFO and what the thrown error must carry. A row with
// scode S_OK and wCode 1001 still has to come out as a failure, E_FAIL, and a row without text
// must fall back to the system's text for its code.
TEST_F(Automation, ARaisedExceptionGivesItsCodeAndDescription) {
    const struct {
        const char* what;
        ScriptedDispatch::Raised raised;
        HRESULT code;
        std::wstring description;
    } cases[] = {
        {"code and text",
         {E_ACCESSDENIED, 0, L"Permission denied here", false},
         E_ACCESSDENIED,
         L"Permission denied here"},
        {"text filled in on request",
         {DISP_E_OVERFLOW, 0, L"Filled in later", true},
         DISP_E_OVERFLOW,
         L"Filled in later"},
        {"no failed code", {S_OK, 1001, L"Raised without a code", false}, E_FAIL, L"Raised without a code"},
        {"no text", {DISP_E_OVERFLOW, 0, L"", false}, DISP_E_OVERFLOW, SystemErrorText(DISP_E_OVERFLOW)},
    };
    for (const auto& c : cases) {
        // Replaces all four fields at once, so nothing of the previous row, such as its deferred
        // flag, carries over.
        object_.raised = c.raised;
        const WinError error = FailureOf(&object_, L"Raise");
        EXPECT_EQ(error.code(), c.code) << c.what;
        EXPECT_EQ(error.description(), c.description) << c.what;
    }
}

TEST_F(Automation, OtherFailuresCarryTheirOwnTexts) {
    object_.failure = E_ACCESSDENIED;
    const WinError failed = FailureOf(&object_, L"Fail");
    EXPECT_EQ(failed.code(), E_ACCESSDENIED);
    EXPECT_EQ(failed.description(), SystemErrorText(E_ACCESSDENIED));

    // This name is refused by GetIDsOfNames, so the object's Invoke is never reached; the expected
    // text ends with the name that was asked for.
    const WinError unknown = FailureOf(&object_, L"NoSuchMember");
    EXPECT_EQ(unknown.code(), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(unknown.description(), L"Object doesn't support this property or method: NoSuchMember");

    // Without an object there is nothing to ask for a text, so both code and text must come from
    // the library.
    const WinError none = FailureOf(nullptr, L"Echo");
    EXPECT_EQ(none.code(), E_POINTER);
    EXPECT_EQ(none.description(), L"Object required");
}

TEST_F(Automation, ArgumentsArriveInTheObjectsOrder) {
    AutoVariant result;
    // The object receives the list reversed, as {2, 1}. Echo answers rgvarg[cArgs - 1], here
    // rgvarg[1], which is the caller's first argument, 1.
    Invoke(&object_, L"Echo", DISPATCH_METHOD, {LongArgument(1), LongArgument(2)}, result.out());
    EXPECT_EQ(result.Long(), 1) << "the first argument is the last in the object's list";
    EXPECT_EQ(object_.argumentCount, 2u);
    EXPECT_EQ(object_.namedCount, 0u);

    // Echo overwrites its notes on each call, so the checks below see this call alone. The null
    // result also shows that a write needs no place for an answer.
    Invoke(&object_, L"Echo", DISPATCH_PROPERTYPUT, {BoolArgument(true)}, nullptr);
    EXPECT_EQ(object_.flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(object_.namedCount, 1u) << "a property write names its value";
}

TEST_F(Automation, CreationFailureIsThrownWithTheSystemsText) {
    try {
        CreateByProgId(L"Pelmora.NoSuchClass");
        FAIL() << "no failure";
    } catch (const WinError& error) {
        // The exact code is left open; what matters is that it is a failure and that the text
        // belongs to that same code.
        EXPECT_TRUE(FAILED(error.code()));
        EXPECT_EQ(error.description(), SystemErrorText(error.code()));
    }
}

}  // namespace
}  // namespace pelmora
