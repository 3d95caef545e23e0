// Documents printed to images: the virtual printer installed in the prefix, the office stand-in's
// PrintOut playing the printer's output stage, and the real converter writing the pages.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/office/print/print_job.h"
#include "activex/office/print_win/print_to_images.h"
#include "activex/office/printer_client_win/default_printer.h"
#include "activex/office/printer_client_win/virtual_printer_client.h"
#include "common/win/com_owners.h"
#include "common/win/owners.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/support/test_printer.h"
#include "tests/support/wine_path.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;
using testing::InstallTestPrinter;
using testing::OfficeDoubleControl;
using testing::RemoveTestPrinter;
using testing::SourceTreePath;
using testing::WinePath;

std::wstring Fixture(const std::string& name) {
    return SourceTreePath("activex/office/print_win/tests/fixtures/" + name);
}

// A clock that moves only when the wait sleeps, so that the limits pass at once.
class StepClock final : public WaitClock {
public:
    std::chrono::steady_clock::time_point Now() override { return now_; }
    void Sleep(std::chrono::milliseconds duration) override {
        now_ += duration;
        ::Sleep(1);  // the converter, when it runs, gets a moment
    }

private:
    std::chrono::steady_clock::time_point now_;
};

// What `reg query` of the virtual printer's settings key prints.
std::string RegQuery() {
    std::string output;
    FILE* pipe = _wpopen(L"reg query HKLM\\SOFTWARE\\PelmoraPrinter", L"r");
    if (!pipe) return output;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe)) output += buffer;
    _pclose(pipe);
    return output;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(fs::path(folder))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class PrintToImages : public ::testing::Test {
protected:
    void SetUp() override {
        previousEntry_ = DefaultPrinterEntry();
        RemoveTestPrinter(kVirtualPrinterName);
        if (!InstallTestPrinter(kVirtualPrinterName) || !InstallTestPrinter(other_.c_str()))
            GTEST_SKIP() << "no printer driver to install a printer with";
        std::wstring entry = other_ + L",Pelmora Test PostScript,FILE:";
        ASSERT_TRUE(WriteProfileStringW(L"windows", L"device", entry.c_str()));
        workFolder_ = GetWorkFolder(true);
        CurrentThreadState().workFolder = workFolder_;
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_CONVERTER", WinePath(PELMORA_CONVERTER_EXE).c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_CONVERTER", nullptr);
        WriteProfileStringW(L"windows", L"device", previousEntry_.empty() ? nullptr : previousEntry_.c_str());
        RemoveTestPrinter(kVirtualPrinterName);
        RemoveTestPrinter(other_.c_str());
        EXPECT_TRUE(office.EveryApplicationQuit()) << office.LogText();
    }

    // On the step clock: the limits pass at once, before a converter could start.
    PrintResult Print(const std::wstring& document, const std::wstring& options) {
        return PrintDocumentToImages(document, options, clock, limits);
    }
    // On the real clock, for jobs that the converter runs.
    PrintResult PrintAndConvert(const std::wstring& document, const std::wstring& options) {
        PumpingClock realClock;
        return PrintDocumentToImages(document, options, realClock, limits);
    }
    // The default printer is the one of before the call.
    void ExpectDefaultGivenBack() { EXPECT_EQ(DefaultPrinterName(), other_); }
    void ExpectNoJobFilesLeft() { EXPECT_EQ(FilesIn(workFolder_), std::vector<std::wstring>()); }

    ComApartment apartment;
    OfficeDoubleControl office;
    StepClock clock;
    ConversionLimits limits;
    std::wstring workFolder_;

private:
    const std::wstring other_ = L"Pelmora Test Office " + std::to_wstring(GetCurrentProcessId());
    std::wstring previousEntry_;
};

TEST_F(PrintToImages, EachPageBecomesAnImageWithItsTag) {
    std::wstring html;
    const PrintResult result = PrintAndConvert(Fixture("letter.doc"), L"imgtype:png");
    ASSERT_TRUE(result.ok) << result.errorText << "\n" << office.LogText();
    EXPECT_EQ(result.errorText, L"");
    const std::vector<std::wstring> files = FilesIn(workFolder_);
    ASSERT_EQ(files.size(), 2u);
    std::wstring expected;
    for (int page = 1; page <= 2; ++page) {
        const std::wstring& name = files[page - 1];
        EXPECT_EQ(name.substr(name.size() - 6), L"_" + std::to_wstring(page) + L".png");
        expected += L"<img src=\"" + workFolder_ + name + L"\" border=0><br>";
    }
    EXPECT_EQ(result.html, expected);
    ExpectDefaultGivenBack();

    const std::string settings = RegQuery();
    for (const char* value :
         {"file_format    REG_SZ    png", "progressflag    REG_SZ    end", "r_filecount    REG_SZ    2",
          "color    REG_SZ    24", "load_extapp    REG_SZ    false", "jpg_quality    REG_SZ    100"})
        EXPECT_NE(settings.find(value), std::string::npos) << value << "\n" << settings;
    EXPECT_EQ(office.Count("Word.Application PrintOut False"), 1u) << office.LogText();
    EXPECT_EQ(office.Count("Word.Application Create"), 2u) << "reopened after the Letter form was set";
}

TEST_F(PrintToImages, ACustomPageSizeGetsAFormOfItsOwn) {
    const PrintResult result = PrintAndConvert(Fixture("custom.doc"), L"");
    // 12 x 17 cm has no form: one is added under its size's name and made the default form. The
    // prefix's spooler answers the addition but keeps no form, so the form cannot become the default
    // here and the request ends naming it; a spooler that keeps forms prints the page.
    EXPECT_TRUE(result.ok || result.errorText == L"Printer:120000x170000") << result.errorText;
    EXPECT_EQ(office.Count("Word.Application Create"), result.ok ? 2u : 1u) << "reopened only on the new form";
    if (result.ok) {
        EXPECT_EQ(FilesIn(workFolder_).size(), 1u);
    }
    if (!result.ok) ExpectNoJobFilesLeft();
    EXPECT_EQ(office.Count("Word.Application PageSetup.PageWidth"), 1u) << office.LogText();
    ExpectDefaultGivenBack();
}

TEST_F(PrintToImages, NoVirtualPrinterChangesNothing) {
    RemoveTestPrinter(kVirtualPrinterName);
    const PrintResult result = Print(Fixture("letter.doc"), L"");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorText, L"Printer:NotExist");
    EXPECT_EQ(result.html, L"");
    ExpectDefaultGivenBack();
    EXPECT_FALSE(office.MadeAny());
}

TEST_F(PrintToImages, AConverterThatNeverStartsTimesOut) {
    SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_CONVERTER", nullptr);
    const PrintResult result = Print(Fixture("letter.doc"), L"");
    EXPECT_EQ(result.errorText, L"Printer:Timeout");
    EXPECT_EQ(result.html, L"");
    ExpectDefaultGivenBack();
    ExpectNoJobFilesLeft();
}

TEST_F(PrintToImages, ADocumentThatDoesNotPrintEndsWithPrintOut) {
    const PrintResult result = Print(Fixture("print_fails.doc"), L"");
    EXPECT_EQ(result.errorText, L"PrintOut");
    ExpectDefaultGivenBack();
    ExpectNoJobFilesLeft();
}

TEST_F(PrintToImages, AConverterThatWritesNoPageEndsAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    const PrintResult result = PrintAndConvert(Fixture("broken_pages.doc"), L"");
    EXPECT_EQ(result.errorText, kPrinterNoPages);
    EXPECT_EQ(result.html, L"");
    EXPECT_LT(std::chrono::steady_clock::now() - started, limits.begin) << "never by the time-out";
    ExpectDefaultGivenBack();
    ExpectNoJobFilesLeft();  // the page images the converter could not load among them
}

TEST_F(PrintToImages, APrinterDeletedWhilePrintingEndsTheWait) {
    // The system gives the default to another printer, which takes the job: the converter never runs.
    const PrintResult result = Print(Fixture("printer_deleted.doc"), L"");
    EXPECT_EQ(result.errorText, L"Printer:NotExist") << office.LogText();
    ExpectDefaultGivenBack();
    ExpectNoJobFilesLeft();
}

TEST_F(PrintToImages, AnOutputFolderThatCannotBeWrittenTimesOutAndLeavesNothing) {
    // The job's folder is taken by a regular file: no page image can be made "inside" it, as on a
    // Windows system, so the output stage drops the job before the converter. Nothing reports the
    // loss: the wait ends by its limit, passed at once on the step clock.
    const std::wstring occupied = workFolder_ + L"occupied";
    {
        UniqueFile file(CreateFileW(occupied.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file) << GetLastError();
    }
    CurrentThreadState().workFolder = occupied + L"\\";
    const PrintResult result = Print(Fixture("letter.doc"), L"imgtype:png");
    EXPECT_EQ(result.errorText, L"Printer:Timeout") << office.LogText();
    EXPECT_EQ(result.html, L"");
    EXPECT_EQ(office.Count("printer PageNotWritten 1"), 1u) << office.LogText();
    EXPECT_EQ(office.LogText().find("printer ConverterStarted"), std::string::npos) << office.LogText();
    ExpectDefaultGivenBack();
    // Only the file that took the folder's place is there, untouched.
    EXPECT_EQ(FilesIn(workFolder_), std::vector<std::wstring>{L"occupied"});
    EXPECT_EQ(fs::file_size(fs::path(occupied)), 0u);
    EXPECT_TRUE(DeleteFileW(occupied.c_str()));
}

TEST_F(PrintToImages, APausedPrinterKeepsTheJobAndTimesOut) {
    {
        UniquePrinter printer;
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(kVirtualPrinterName), printer.out(), &access));
        if (!SetPrinterW(printer.get(), 0, nullptr, PRINTER_CONTROL_PAUSE))
            GTEST_SKIP() << "printers cannot pause here";
    }
    const PrintResult result = Print(Fixture("letter.doc"), L"");
    if (office.Count("printer Paused") == 0) GTEST_SKIP() << "the pause was not kept\n" << office.LogText();
    EXPECT_EQ(result.errorText, L"Printer:Timeout");
    ExpectDefaultGivenBack();
    ExpectNoJobFilesLeft();
}

TEST_F(PrintToImages, AnApplicationThatCannotBeMadeEndsWithItsDescription) {
    office.Refuse(L"Word.Application");
    const PrintResult result = Print(Fixture("letter.doc"), L"api:3");
    EXPECT_EQ(result.errorText.rfind(L"CreateObject:", 0), 0u) << result.errorText;
    ExpectDefaultGivenBack();
    office.Refuse(nullptr);
}

}  // namespace
}  // namespace pelmora
