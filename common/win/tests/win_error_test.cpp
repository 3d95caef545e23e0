// Failures become one exception type with the code and a description that names the step.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "common/win/error_boundary.h"
#include "common/win/system_text.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

TEST(WinError, ThrowHelpersCarryTheCodeAndNameTheStep) {
    try {
        ThrowIfFailed(E_ACCESSDENIED, L"Open");
        FAIL() << "no throw";
    } catch (const WinError& error) {
        EXPECT_EQ(error.code(), E_ACCESSDENIED);
        // A search backwards from position 0 can match only there, so this asks whether the text
        // starts with the step. "Open: " has 6 characters, hence the size check that follows.
        EXPECT_EQ(error.description().rfind(L"Open: ", 0), 0u) << std::string(error.what());
        EXPECT_GT(error.description().size(), 6u);  // the system's text follows
    }
    // S_FALSE is a success code, so it comes back to the caller and can still be told from S_OK.
    EXPECT_EQ(ThrowIfFailed(S_FALSE, L"Open"), S_FALSE);

    // Stands in for a failed system call. Error 2 becomes the HRESULT 0x80070002.
    SetLastError(ERROR_FILE_NOT_FOUND);
    try {
        ThrowLastErrorIf(true, L"CreateFile");
        FAIL() << "no throw";
    } catch (const WinError& error) {
        EXPECT_EQ(error.code(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    }
    SetLastError(ERROR_SUCCESS);
    try {
        ThrowLastErrorIfNull(static_cast<HWND>(nullptr), L"CreateWindowEx");
        FAIL() << "no throw";
    } catch (const WinError& error) {
        EXPECT_EQ(error.code(), E_FAIL);  // failed without a last error: still a failure
    }
    EXPECT_THROW(ThrowIfWin32Error(ERROR_ACCESS_DENIED, L"RegOpenKeyEx"), WinError);
    EXPECT_NO_THROW(ThrowIfWin32Error(ERROR_SUCCESS, L"RegOpenKeyEx"));
}

TEST(WinError, ANarrowStepNameKeepsTheLastError) {
    SetLastError(ERROR_ACCESS_DENIED);
    try {
        // The narrow name is converted to wide text before the error is used, and that conversion
        // calls the system. The code set above must survive it.
        ThrowLastError("CreateDirectory");
        FAIL() << "no throw";
    } catch (const WinError& error) {
        EXPECT_EQ(error.code(), HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED));
        EXPECT_EQ(error.description().rfind(L"CreateDirectory: ", 0), 0u) << std::string(error.what());
    }
}

TEST(WinError, WhatIsTheDescriptionInUtf8) {
    const WinError error(E_FAIL, std::wstring(L"\u00e9t\u00e9"));
    // U+00E9 takes the two bytes C3 A9 in UTF-8. The "t" is no hex digit, so it ends the escape
    // before it.
    EXPECT_STREQ(error.what(), "\xC3\xA9t\xC3\xA9");
}

TEST(SystemText, KnownAndUnknownCodes) {
    EXPECT_FALSE(SystemErrorText(E_OUTOFMEMORY).empty());
    // The code has the failure bit and the customer bit set, a range the system keeps no messages
    // for, so the fallback text appears with all 8 digits.
    EXPECT_EQ(SystemErrorText(static_cast<HRESULT>(0xA0001234)), L"Error 0xA0001234");
    // The first three fields are printed as numbers. The eight bytes keep their order, two before
    // the last dash and six after it.
    const GUID guid = {0x12345678, 0x9abc, 0xdef0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}};
    EXPECT_EQ(GuidText(guid), L"{12345678-9ABC-DEF0-0123-456789ABCDEF}");
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

TEST(ErrorBoundary, EveryExceptionBecomesACodeAndADescription) {
    EXPECT_FALSE(CatchFailure([] {}));
    const auto win = CatchFailure([] { ThrowIfFailed(E_ACCESSDENIED, L"Step"); });
    ASSERT_TRUE(win);
    EXPECT_EQ(win->code, E_ACCESSDENIED);
    const auto memory = CatchFailure([] { throw std::bad_alloc(); });
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->code, E_OUTOFMEMORY);
    const auto standard = CatchFailure([] { throw std::runtime_error("broken"); });
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->code, E_FAIL);
    EXPECT_EQ(standard->description, L"broken");
    // An int does not derive from std::exception, so only a catch for everything can turn it into
    // a code.
    const auto other = CatchFailure([] { throw 42; });
    ASSERT_TRUE(other);
    EXPECT_EQ(other->code, E_UNEXPECTED);
}

// Code and text are repaired independently: WinError(S_FALSE, "said") keeps its text while its
// code becomes E_FAIL, and an empty text is replaced while a proper failure code stays.
TEST(ErrorBoundary, AFailureAlwaysHasAFailureCodeAndAText) {
    struct Case {
        // The lambdas below capture nothing, so each converts to this plain function pointer.
        void (*thrower)();
        HRESULT code;
        const wchar_t* text;
    } const cases[] = {
        {[] { throw WinError(S_OK, std::wstring()); }, E_FAIL, L"Unexpected failure"},  // success is no failure
        {[] { throw WinError(S_FALSE, std::wstring(L"said")); }, E_FAIL, L"said"},
        {[] { throw WinError(E_ACCESSDENIED, std::wstring(L"denied")); }, E_ACCESSDENIED, L"denied"},
        {[] { throw std::runtime_error(""); }, E_FAIL, L"Unexpected failure"},
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY, L"Out of memory"},
        {[] { throw 42; }, E_UNEXPECTED, L"Unexpected failure"},
    };
    for (const Case& c : cases) {
        const auto failure = CatchFailure(c.thrower);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, c.code) << c.text;
        // text() gives a character pointer, so the contents are compared, not the addresses.
        EXPECT_STREQ(failure->text(), c.text);
    }
}

}  // namespace
}  // namespace pelmora
