/*
 * Checks that asking whether a library exports a function, or holding such a function, leaves the
 * process's loaded libraries as they were. Loading is observed through GetModuleHandleW, which
 * takes no reference of its own and so cannot keep a library alive. The tests on msimg32 need it
 * unloaded when they start, so a reference left behind by one would stop the next at its first
 * assertion.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "common/win/exported_function.h"

using namespace pelmora;

TEST(ExportedFunction, AnswersWhetherALibraryExportsAFunction) {
    struct Case {
        const char* function;
        const wchar_t* library;
        bool exported;
    } const cases[] = {
        {"TrackMouseEvent", L"User32", true},        {"_TrackMouseEvent", L"Comctl32", true},
        {"PelmoraNoSuchFunction", L"user32", false}, {"TrackMouseEvent", L"pelmora_no_such_library", false},
        {"TrackMouseEvent", L"kernel32", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(HasExportedFunction(c.function, c.library), c.exported);
    }
}

TEST(ExportedFunction, ALibraryNotLoadedBeforeIsReleasedAgain) {
    ASSERT_EQ(GetModuleHandleW(L"msimg32"), nullptr) << "the test needs a library that nothing loaded yet";
    EXPECT_TRUE(HasExportedFunction("AlphaBlend", L"msimg32"));
    EXPECT_FALSE(HasExportedFunction("PelmoraNoSuchFunction", L"msimg32"));
    EXPECT_EQ(GetModuleHandleW(L"msimg32"), nullptr);
}

TEST(ExportedFunction, ALibraryFunctionStaysCallableWhileHeld) {
    ASSERT_EQ(GetModuleHandleW(L"msimg32"), nullptr);
    {
        const LibraryFunction alphaBlend(L"msimg32", "AlphaBlend");
        ASSERT_TRUE(alphaBlend);
        EXPECT_NE(GetModuleHandleW(L"msimg32"), nullptr);
        // The library is loaded but lacks this name, and the owner must then be false.
        const LibraryFunction missing(L"msimg32", "PelmoraNoSuchFunction");
        EXPECT_FALSE(missing);
    }
    // Both owners have ended, so any reference they took on the library must be given back by now.
    EXPECT_EQ(GetModuleHandleW(L"msimg32"), nullptr);
    EXPECT_FALSE(LibraryFunction(L"pelmora_no_such_library", "AlphaBlend"));

    using GetTickCountFunction = DWORD(WINAPI*)();
    const LibraryFunction tick(L"kernel32", "GetTickCount");
    ASSERT_TRUE(tick);
    EXPECT_NE(tick.As<GetTickCountFunction>()(), 0u);
}
