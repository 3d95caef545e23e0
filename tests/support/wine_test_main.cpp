// main() of the Windows test programs. ctest runs each test case as a program of its own, side by
// side with the others, so the program
//   - gives itself a temporary folder of its own (TMP and TEMP): files a test puts there, and the
//     library's work folder inside it, are never seen by a test running beside it;
//   - writes its output unbuffered: under ctest it goes to a pipe, which the C runtime buffers
//     fully, and a program that dies would take its last lines with it;
//   - says why it died when it dies: a crash, abort() or an exit before the tests finished names
//     the test that was running.
#include <gtest/gtest.h>

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "activex/core/general_win/file_functions.h"

namespace {

bool g_testsFinished = false;

const char* RunningTest(std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return "outside any test";
    name = std::string("in ") + test->test_suite_name() + "." + test->name();
    return name.c_str();
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    std::string name;
    std::fprintf(stderr, "\ntest program died: exception 0x%08lX at %p %s\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress, RunningTest(name));
    std::fflush(stderr);
    // Ends the process with the exception code instead of starting the platform's debugger.
    return EXCEPTION_EXECUTE_HANDLER;
}

void ReportAbort(int) {
    std::string name;
    std::fprintf(stderr, "\ntest program died: abort() %s\n", RunningTest(name));
    std::fflush(stderr);
}

void ReportEarlyExit() {
    if (g_testsFinished) return;
    std::string name;
    std::fprintf(stderr, "\ntest program died: exit() before the tests finished, %s\n", RunningTest(name));
    std::fflush(stderr);
    std::_Exit(3);  // whatever code exit() was given, this is no success
}

// %TEMP%\pelmora-test-<pid>\, made the process's TMP and TEMP, removed at the end.
class PrivateTempFolder {
public:
    PrivateTempFolder() {
        wchar_t temp[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        if (length == 0 || length > MAX_PATH) return;
        folder_ = std::wstring(temp, length) + L"pelmora-test-" + std::to_wstring(GetCurrentProcessId());
        pelmora::DeleteFolder(folder_ + L"\\");  // a folder left by an earlier process of that number
        if (!CreateDirectoryW(folder_.c_str(), nullptr)) {
            std::fprintf(stderr, "cannot make a temporary folder of this test's own (error %lu)\n", GetLastError());
            folder_.clear();
            return;
        }
        if (!SetEnvironmentVariableW(L"TMP", folder_.c_str()) || !SetEnvironmentVariableW(L"TEMP", folder_.c_str()))
            std::fprintf(stderr, "cannot name the temporary folder in TMP and TEMP (error %lu)\n", GetLastError());
    }
    ~PrivateTempFolder() {
        if (folder_.empty()) return;
        // Out of the folder before it goes: a test may have left the current folder in it.
        wchar_t current[MAX_PATH + 1] = {};
        GetCurrentDirectoryW(MAX_PATH + 1, current);
        if (std::wstring(current).rfind(folder_, 0) == 0) SetCurrentDirectoryW(L"C:\\");
        pelmora::DeleteFolder(folder_ + L"\\");
    }
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

private:
    std::wstring folder_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(ReportCrash);
    std::signal(SIGABRT, ReportAbort);
    std::atexit(ReportEarlyExit);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        PrivateTempFolder temp;
        result = RUN_ALL_TESTS();
    }
    g_testsFinished = true;
    return result;
}
