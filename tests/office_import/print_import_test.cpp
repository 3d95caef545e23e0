// ImportWord with "printimage" 1 end to end: the registered library, the virtual printer installed
// in the prefix, the office stand-in's PrintOut playing the printer's output stage, the real
// converter, and the local upload server, polled as a page does.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/general_win/message_pump.h"
#include "activex/office/printer_client_win/default_printer.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_printer.h"
#include "tests/support/test_server.h"
#include "tests/support/test_text.h"
#include "tests/support/wine_path.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// These tests change the printer settings of the user who runs them, which outlive the process.
// SetUp therefore notes the old default before it touches anything, and TearDown puts it back. In
// between a second printer is the default, so a test can tell whether the import returns to it
// after printing.
class PrintImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
        // Must come before the installs and the profile change below, or TearDown would write back
        // a test printer as the user's default.
        previousEntry_ = DefaultPrinterEntry();
        // Clears away a printer of this fixed name that a stopped run may have left.
        RemoveTestPrinter(L"PelmoraPrinter");
        // When the second install fails the first printer already exists. Skipping in SetUp leaves
        // out the test body but still runs TearDown, which removes it.
        if (!InstallTestPrinter(L"PelmoraPrinter") || !InstallTestPrinter(other_.c_str()))
            GTEST_SKIP() << "no printer driver to install a printer with";
        // The entry has the form name, driver, port. With it the second printer is the default
        // when the import starts.
        ASSERT_TRUE(WriteProfileStringW(L"windows", L"device", (other_ + L",Pelmora Test PostScript,FILE:").c_str()));
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_CONVERTER", WinePath(PELMORA_CONVERTER_EXE).c_str());
    }
    void TearDown() override {
        // A null value removes the variable, so later tests in this process do not find a
        // converter set.
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_CONVERTER", nullptr);
        // The default goes back before the printers are removed, so the entry does not name a
        // printer that is gone. If there was no entry before, null deletes the key again.
        WriteProfileStringW(L"windows", L"device", previousEntry_.empty() ? nullptr : previousEntry_.c_str());
        RemoveTestPrinter(L"PelmoraPrinter");
        RemoveTestPrinter(other_.c_str());
        EXPECT_TRUE(office.EveryApplicationQuit()) << office.LogText();
    }

    DispatchClient NewEditor() {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=13"));
        editor.Put(L"LocalExt", L"png|jpg|gif");
        editor.Put(L"LocalSize", L"1000");
        return editor;
    }

    // Calls ImportWord and polls Status as the page does; false when it never reads "ok".
    static bool ImportAndWait(DispatchClient& editor, const std::wstring& document, const std::wstring& options) {
        // A missing printer is not told by this code: the call gives S_OK and the failure stands
        // in Error after the wait.
        const CallResult call = editor.Call(L"ImportWord", {document, options});
        EXPECT_EQ(call.code, S_OK) << call.description;
        for (int waited = 0; waited < 30000; waited += 20) {
            if (editor.GetText(L"Status") == L"ok") return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    std::string Stored(const std::wstring& address) const {
        return ReadAll(server.StorePath(address.substr(address.rfind(L'/') + 1)));
    }

    ComApartment apartment;
    TestServer server;
    OfficeDoubleControl office;
    // The process id keeps this name apart from that of another run on the same machine. The
    // virtual printer cannot vary like this, because the library finds it by its fixed name.
    const std::wstring other_ = L"Pelmora Test Office " + std::to_wstring(GetCurrentProcessId());

private:
    std::wstring previousEntry_;
};

}  // namespace

TEST_F(PrintImport, PagesPrintedToTheVirtualPrinterAreUploaded) {
    DispatchClient editor = NewEditor();
    const std::wstring document = SourceTreePath("activex/office/word_win/tests/fixtures/report.docx");
    // "printimage:1" sends the pages through the printer and the converter; the body has the same
    // form as for pictures made without printing.
    ASSERT_TRUE(ImportAndWait(editor, document, L"mode:img;printimage:1;imgtype:png")) << office.LogText();
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"Style"), L"");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 3u) << editor.GetText(L"Body") << "\n" << office.LogText();
    std::wstring expected;
    for (const std::wstring& address : saved) {
        expected += L"<img src=\"" + address + L"\" border=0><br>";
        EXPECT_EQ(Stored(address).substr(0, 4), "\x89PNG");
    }
    EXPECT_EQ(editor.GetText(L"Body"), expected);
    const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
    ASSERT_EQ(names.size(), 3u);
    // Printed pages are named with an underscore and a plain number after the 17 characters of the
    // stamp, as in "_1.png", unlike the "001.png" of the import without printing.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(names[page - 1].substr(17), L"_" + std::to_wstring(page) + L".png") << names[page - 1];
    EXPECT_EQ(DefaultPrinterName(), other_) << "the previous default printer is given back";
    EXPECT_EQ(office.Count("Word.Application Create"), 1u) << "an A4 document is opened once";
}

TEST_F(PrintImport, WithoutTheVirtualPrinterNothingIsPrinted) {
    // SetUp has just installed it, so it is taken away here while the other printer stays the
    // default. TearDown removes it once more.
    RemoveTestPrinter(L"PelmoraPrinter");
    DispatchClient editor = NewEditor();
    const std::wstring document = SourceTreePath("activex/office/word_win/tests/fixtures/report.docx");
    ASSERT_TRUE(ImportAndWait(editor, document, L"printimage:1"));
    EXPECT_EQ(editor.GetText(L"Error"), L"Printer:NotExist");
    EXPECT_EQ(editor.GetText(L"Body"), L"");
    // The printer is looked for before Word is started, so the log shows no application at all.
    EXPECT_FALSE(office.MadeAny());
    EXPECT_EQ(DefaultPrinterName(), other_);
    EXPECT_EQ(server.Log().find(L"POST"), std::wstring::npos) << "nothing is uploaded after a failure";
}
