// The converter's start of the application through the shell: a start the shell refuses is
// answered as a failure, not lost.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "converter/app_win/registry_services.h"
#include "tests/support/wine_path.h"

namespace {

using pelmora::testing::WinePath;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(ShellLauncher, AnswersWhetherTheApplicationStarted) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring record = std::wstring(temp) + L"pelmora_shell_launch_" + std::to_wstring(GetCurrentProcessId());
    DeleteFileW(record.c_str());
    ASSERT_TRUE(SetEnvironmentVariableW(L"PELMORA_LAUNCH_RECORD", record.c_str()));

    pelmora::converter::ShellLauncher launcher;
    EXPECT_TRUE(launcher.Launch(WinePath(PELMORA_LAUNCH_RECORDER_EXE), L"\"Z:\\job_1.png\""));
    // The started program writes its record on its own time; wait for it before the file goes.
    for (int i = 0; i < 300 && !Exists(record); ++i) Sleep(100);
    EXPECT_TRUE(Exists(record));
    Sleep(200);
    DeleteFileW(record.c_str());

    EXPECT_FALSE(launcher.Launch(L"Z:\\no such folder\\no such program.exe", L""));
    EXPECT_FALSE(launcher.Launch(std::wstring(temp) + L"pelmora no such program.exe", L"\"a b\""));
}

}  // namespace
