#include "activex/office/word_win/web_page_export.h"

#include <windows.h>

#include <optional>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/office/word/word_files.h"
#include "activex/office/word_win/office_document.h"

namespace pelmora {

namespace {

constexpr int32_t kFormatWebPage = 8;

}  // namespace

void SetWebOptions(StepFailures& failures, const AutomationObject& documentOrWorkbook) {
    const AutomationObject options = failures.Attempt([&] { return documentOrWorkbook.GetObject(L"WebOptions"); });
    const struct {
        const wchar_t* name;
        bool on;
    } settings[] = {{L"AllowPNG", true},
                    {L"RelyOnCSS", true},
                    {L"RelyOnVML", false},
                    {L"UseLongFileNames", true},
                    {L"OrganizeInFolder", true}};
    for (const auto& setting : settings) {
        failures.Attempt([&] { options.Put(setting.name, AutoVariant(setting.on)); });
    }
}

void DeleteEarlierExport(const std::wstring& exportFile) {
    // Fails when there is no earlier export, the usual case, or when another program holds it
    // open, and then the application's SaveAs cannot replace it either and reports that.
    DeleteFileW(exportFile.c_str());
    const std::wstring stem = exportFile.substr(0, exportFile.rfind(L'.'));
    // Word names the folder with "_files" (or its own language's word), WPS with ".files",
    // "_files" or "-files".
    for (const wchar_t* suffix : {L"_files", L".files", L"-files"}) DeleteFolder(stem + suffix + L"\\");
}

bool ExportWebPage(const WebPageExport& how, const std::wstring& file, std::wstring& html) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    html.clear();
    const std::wstring exportFile = WordExportFileName(thread.workFolder);
    DeleteEarlierExport(exportFile);

    OfficeDocument office;
    if (!office.Open(how.progId, file)) return false;
    StepFailures& failures = office.failures();
    const AutomationObject& document = office.document();

    if (how.setWebOptions) SetWebOptions(failures, document);
    // Web options that an application does not know do not stop the export.
    failures.Forget();

    failures.Attempt([&] { document.Call(L"SaveAs", {AutoVariant(exportFile), AutoVariant(kFormatWebPage)}); });
    ProcessPendingMessages();
    std::optional<std::wstring> saveFailure = failures.Take();
    if (!saveFailure && !FileExists(exportFile)) saveFailure = L"The web page was not written: " + exportFile;
    office.CloseAndQuit();
    if (saveFailure) {
        thread.errorText = L"SaveAs:" + *saveFailure;
        return false;
    }

    html = ReadTextFile(exportFile);
    if (auto failure = failures.Take()) {
        thread.errorText = L"ReadFile:" + *failure;
        return false;
    }
    return true;
}

}  // namespace pelmora
