// The virtual printer's client: its settings key, the wait for the converter, the spooler and the shell.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include "activex/core/registry_win/registry.h"
#include "activex/office/printer_client_win/default_printer.h"
#include "activex/office/printer_client_win/printer_forms.h"
#include "activex/office/printer_client_win/shell_wait.h"
#include "activex/office/printer_client_win/virtual_printer_client.h"
#include "tests/support/test_printer.h"
#include "tests/support/unique_name.h"

namespace pelmora {
namespace {

using testing::InstallTestPrinter;
using testing::RemoveTestPrinter;
using testing::UniqueTestName;

// A clock that moves only when the wait sleeps.
class StepClock final : public WaitClock {
public:
    // Both members work on now_ alone, so minutes of polling pass in no real time and each elapsed
    // time can be compared exactly.
    std::chrono::steady_clock::time_point Now() override { return now_; }
    void Sleep(std::chrono::milliseconds duration) override { now_ += duration; }

private:
    std::chrono::steady_clock::time_point now_;
};

// A settings key of the test's own under HKLM\SOFTWARE, removed afterwards.
class SettingsKey : public ::testing::Test {
protected:
    // The key is deleted in the 64-bit view because the client writes there. The result is
    // ignored, since a test may have written no key.
    void TearDown() override {
        RegDeleteKeyExW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\" + printer).c_str(), KEY_WOW64_64KEY, 0);
    }
    std::wstring ReadRaw(const std::wstring& name) {
        Registry registry;
        registry.SetAccess64bit(true);
        registry.classKey = HKEY_LOCAL_MACHINE;
        registry.sectionKey = L"SOFTWARE\\" + printer;
        registry.valueKey = name;
        const RegistryValue value = registry.Value();
        EXPECT_EQ(registry.valueType, static_cast<DWORD>(REG_SZ)) << "every value is plain text";
        const auto* text = std::get_if<std::wstring>(&value);
        return text ? *text : L"<none>";
    }

    const std::wstring printer = UniqueTestName();
    // Declared before client, which keeps a reference to it, so the clock outlives the client.
    StepClock clock;
    VirtualPrinterClient client{clock};
};

TEST_F(SettingsKey, ValuesAreWrittenAsTextAndReadBack) {
    EXPECT_EQ(client.GetParam(printer, L"file_format"), L"") << "no key yet";
    // A missing value reads as "", which is no number, so the count is none and not 0.
    EXPECT_FALSE(client.GetFileCount(printer));
    ASSERT_TRUE(client.SetParam(printer, L"file_format", L"png"));
    ASSERT_TRUE(client.SetParam(printer, L"path", L"C:\\a %TEMP% b\\"));
    EXPECT_EQ(client.GetParam(printer, L"file_format"), L"png");
    EXPECT_EQ(ReadRaw(L"path"), L"C:\\a %TEMP% b\\") << "stored as it is, never expanded";
    EXPECT_EQ(client.GetParam(printer, L"missing"), L"");
}

TEST_F(SettingsKey, ResetWritesTheThreeProgressValues) {
    ASSERT_TRUE(client.SetParam(printer, L"progressflag", L"end"));
    ASSERT_TRUE(client.SetParam(printer, L"r_filecount", L"7"));
    EXPECT_TRUE(client.ResetStatus(printer));
    EXPECT_EQ(ReadRaw(L"progressflag"), L"apicall");
    EXPECT_EQ(ReadRaw(L"r_filecount"), L"0");
    EXPECT_EQ(ReadRaw(L"r_pagecount"), L"0");
    // The text "0" is a valid count: the optional holds 0, unlike the empty one expected for
    // "three" below.
    EXPECT_EQ(client.GetFileCount(printer), 0);
    EXPECT_EQ(client.GetPageCount(printer), 0);
    ASSERT_TRUE(client.SetParam(printer, L"r_filecount", L"three"));
    EXPECT_FALSE(client.GetFileCount(printer));
}

// The three waits share one clock, so the time of each is measured as a difference from its own
// start.
TEST_F(SettingsKey, TheWaitEndsByTheProgressValueOnTheClockGiven) {
    ASSERT_TRUE(client.SetParam(printer, L"progressflag", L"end"));
    EXPECT_TRUE(client.IsEnd(printer, 120, 600));
    ASSERT_TRUE(client.SetParam(printer, L"progressflag", L"begin"));
    const auto start = clock.Now();
    EXPECT_FALSE(client.IsEnd(printer, 120, 600));
    // With "begin" already written, the 600-second end limit decides and not the 120-second one.
    // The wait gives up at the poll after the limit: 600 seconds plus one pause of two.
    EXPECT_EQ(clock.Now() - start, std::chrono::seconds(602));
    // The flow's wait also asks for the printer: no printer has this key's name, so it ends at the first poll.
    ASSERT_TRUE(client.SetParam(printer, L"progressflag", L"apicall"));
    const auto flowStart = clock.Now();
    EXPECT_EQ(client.WaitForConversion(printer), ConversionEnd::PrinterGone);
    EXPECT_EQ(clock.Now() - flowStart, std::chrono::seconds(2));
}

TEST(SpoolerAndShell, TheSpoolerAnswers) {
    StepClock clock;
    EXPECT_TRUE(VirtualPrinterClient(clock).IsPrintSpoolerRunning());
}

TEST(SpoolerAndShell, AVerbTheFileDoesNotHaveIsRefused) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring file = std::wstring(temp) + L"no-verbs.pelmora-unknown";
    // The file has to exist, so that the refusal comes from the missing verb and not from a
    // missing file. CREATE_ALWAYS also accepts one left by an earlier run.
    const UniqueFile created(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(created);
    ShellRequest request;
    request.verb = L"print";
    request.file = file;
    request.wait = ShellWait::ProcessEnd;
    // A refused request launches nothing, so this limit is not used up.
    request.timeoutMilliseconds = 60000;
    EXPECT_FALSE(ShellExecuteWait(request));
}

TEST(SpoolerAndShell, WaitsForTheLaunchedProcessToEnd) {
    ShellRequest request;
    request.verb = L"open";
    request.file = L"cmd.exe";
    // Exit code 3 shows that the result reports the shell's acceptance and not the success of the
    // process.
    request.parameters = L"/c exit 3";
    request.wait = ShellWait::ProcessEnd;
    request.timeoutMilliseconds = 60000;
    EXPECT_TRUE(ShellExecuteWait(request));
}

}  // namespace
}  // namespace pelmora
