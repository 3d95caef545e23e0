// The virtual printer's client against the prefix's printers and its default printer.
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
    // The client needs a clock to be constructed, but the tests of this fixture start no wait for
    // the converter, so the time stays where it began.
    std::chrono::steady_clock::time_point Now() override { return now_; }
    void Sleep(std::chrono::milliseconds duration) override { now_ += duration; }

private:
    std::chrono::steady_clock::time_point now_;
};

// The prefix's printers and its default printer.
class Printers : public ::testing::Test {
protected:
    // The entry is saved before anything is installed, so TearDown has the machine's own value to
    // restore. TearDown also runs after a skip, when one or both printers may be absent.
    void SetUp() override {
        previousEntry_ = DefaultPrinterEntry();
        if (!InstallTestPrinter(first.c_str()) || !InstallTestPrinter(second.c_str()))
            GTEST_SKIP() << "no printer driver to install a printer with";
    }
    void TearDown() override {
        // Passing null deletes the entry, so a machine that had no default printer ends with none
        // again instead of an empty entry.
        WriteProfileStringW(L"windows", L"device", previousEntry_.empty() ? nullptr : previousEntry_.c_str());
        RemoveTestPrinter(first.c_str());
        RemoveTestPrinter(second.c_str());
    }

    // The process id keeps test runs at the same time apart. The capitals in the name matter too:
    // the comparison with case needs a lower-case form that differs.
    const std::wstring first = L"Pelmora Test A " + std::to_wstring(GetCurrentProcessId());
    const std::wstring second = L"Pelmora Test B " + std::to_wstring(GetCurrentProcessId());
    StepClock clock;
    VirtualPrinterClient client{clock};

private:
    std::wstring previousEntry_;
};

TEST_F(Printers, TheDefaultPrinterIsSwitchedAndTheOldOneNamed) {
    std::wstring original = L"x";
    ASSERT_TRUE(client.SwitchDefaultPrinter(first, original));
    // The entry has the form name,driver,port, and the client has to fill in all three from the
    // printer's name alone.
    EXPECT_EQ(DefaultPrinterEntry(), first + L",Pelmora Test PostScript,FILE:");
    ASSERT_TRUE(client.SwitchDefaultPrinter(second, original));
    // The first switch answers whatever the machine had before, which the test can't know. From
    // the second switch on, the previous printer is certain.
    EXPECT_EQ(original, first);
    EXPECT_EQ(DefaultPrinterName(), second);
}

TEST_F(Printers, AnUnknownNameChangesNothing) {
    std::wstring original;
    ASSERT_TRUE(client.SwitchDefaultPrinter(first, original));
    // The current name is handed out before the switch is tried, so it is filled in even when the
    // new printer is refused.
    EXPECT_FALSE(client.SwitchDefaultPrinter(first + L" gone", original));
    EXPECT_EQ(original, first) << "the current default is still named";
    EXPECT_EQ(DefaultPrinterName(), first);
    std::wstring lower = first;
    for (wchar_t& c : lower) c = towlower(c);
    EXPECT_FALSE(client.SwitchDefaultPrinter(lower, original)) << "names are compared with case";
    EXPECT_FALSE(client.IsPrinterExist(lower));
    EXPECT_TRUE(client.IsPrinterExist(first));
}

TEST_F(Printers, NoEntryMeansNoPreviousPrinter) {
    // Removing an entry that is not there answers false; either way there is none afterwards.
    WriteProfileStringW(L"windows", L"device", nullptr);
    ASSERT_EQ(DefaultPrinterEntry(), L"");
    // The "x" shows that the call clears the output itself; without it, an untouched string would
    // pass as "".
    std::wstring original = L"x";
    // No entry is a valid state with an empty name, so the switch goes ahead. An entry that can't
    // be parsed, as in the next test, stops it.
    EXPECT_TRUE(client.SwitchDefaultPrinter(first, original));
    EXPECT_EQ(original, L"");
}

TEST_F(Printers, AnEntryWithoutACommaIsNotTouched) {
    ASSERT_TRUE(WriteProfileStringW(L"windows", L"device", L"not a printer entry"));
    std::wstring original = L"x";
    EXPECT_FALSE(client.SwitchDefaultPrinter(first, original));
    // The output is cleared before the entry is parsed, so the caller gets "" and not the old text
    // when the call fails early.
    EXPECT_EQ(original, L"");
    EXPECT_EQ(DefaultPrinterEntry(), L"not a printer entry");
}

TEST_F(Printers, ALongEntryIsReadWhole) {
    // With 300 characters the name alone is longer than MAX_PATH (260), so a read into a buffer of
    // that size would cut it.
    const std::wstring name(300, L'n');
    const std::wstring entry = name + L",driver,FILE:";
    ASSERT_TRUE(WriteProfileStringW(L"windows", L"device", entry.c_str()));
    EXPECT_EQ(DefaultPrinterEntry(), entry);
    EXPECT_EQ(DefaultPrinterName(), name);
}

TEST_F(Printers, FormsAreFoundByNameAndBySize) {
    std::wstring name;
    // Sizes are in thousandths of a millimetre, so A4's 210 by 297 mm is {210000, 297000}. The
    // result is a number above zero for a form that was found, and 0 for none or for a printer
    // that can't be opened.
    const size_t a4 = client.FindFormBySize(first, {210000, 297000}, name);
    EXPECT_GT(a4, 0u);
    EXPECT_EQ(name, L"A4");
    FormSize size;
    // Looking up by name has to give the same number as looking up by size, since both point at
    // one form.
    EXPECT_EQ(GetFormSize(first, L"a4", size), a4) << "names compare without case";
    EXPECT_EQ(size, (FormSize{210000, 297000}));
    EXPECT_EQ(client.FindFormBySize(first, {1234, 5678}, name), 0u);
    EXPECT_EQ(client.FindFormBySize(first + L" gone", {210000, 297000}, name), 0u);
    EXPECT_FALSE(client.AddPrinterForm(first + L" gone", {100000, 100000}, L"100000x100000"));
    // The name alone decides here: the call stops before adding, even though 21.0 by 29.7 cm is
    // the size A4 already has.
    EXPECT_FALSE(client.AddPaperSize(first, L"A4", 21.0f, 29.7f)) << "a form of that name exists";
}

TEST_F(Printers, TheDefaultFormMustBeOneThePrinterHas) {
    EXPECT_TRUE(client.SetDefaultPaperSize(first, L"A4"));
    EXPECT_TRUE(client.SetDefaultPaperSize(first, L"Letter"));
    // The refused form comes after two accepted ones, so the failure is due to the name and not to
    // a printer whose defaults can't be changed.
    EXPECT_FALSE(client.SetDefaultPaperSize(first, L"No Such Form"));
    EXPECT_FALSE(client.SetDefaultPaperSize(first + L" gone", L"A4"));
    EXPECT_TRUE(client.SetDefaultOrientation(first, 2));
    EXPECT_TRUE(client.SetDefaultDPI(first, 300, 600));
}

}  // namespace
}  // namespace pelmora
