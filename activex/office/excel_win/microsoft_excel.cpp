/*
 * Turns Excel workbooks into HTML or pictures by driving Excel through an OpenWorkbook. For HTML,
 * each sheet is published to a file in the work folder, read back, and cleaned up into the
 * caller's style and body. For pictures, each sheet's used range goes through the clipboard into
 * an image file, and body gets its tag. Failing steps are noted in the workbook's StepFailures.
 * The check points that call Take turn such a note into the thread's errorText with a prefix
 * naming the stage, so moving one changes which stage is blamed.
 */
#include "activex/office/excel_win/microsoft_excel.h"

#include <windows.h>

#include <memory>
#include <optional>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/core/hidden_form_win/hidden_form.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "activex/office/excel/sheet_files.h"
#include "activex/office/excel_win/open_workbook.h"
#include "activex/office/excel_win/sheet_steps.h"
#include "activex/office/word/word_files.h"
#include "activex/office/word_win/clipboard_picture.h"
#include "activex/office/word_win/web_page_export.h"

namespace pelmora {

namespace {

// Excel's own xlSourceSheet and, below, xlHtmlStatic, written as numbers because calls by name
// bring no type library with them.
constexpr int32_t kSourceSheet = 1;
constexpr int32_t kStaticHtml = 0;

// Handed to PickClipboardPicture as its test of which formats the clipboard offers now.
bool HoldsFormat(uint32_t format) { return IsClipboardFormatAvailable(format) != FALSE; }

// Publishes the worksheet as a web page of its own and reads it back. An earlier page of the same
// number is deleted first, so a publish that writes nothing is reported, never answered with it.
std::optional<std::wstring> PublishSheet(OpenWorkbook& book, const AutomationObject& worksheet, int32_t number,
                                         std::wstring& failure) {
    StepFailures& failures = book.failures();
    const std::wstring file = SheetExportFileName(CurrentThreadState().workFolder, number);
    DeleteEarlierExport(file);
    // The whole chain is one step: if reading the name or adding the publish object fails, Publish
    // is not reached and a single failure is noted.
    failures.Attempt([&] {
        const std::wstring name = worksheet.Get(L"Name").Text();
        book.workbook()
            .GetObject(L"PublishObjects")
            .GetObject(L"Add", {AutoVariant(kSourceSheet), AutoVariant(file), AutoVariant(name), AutoVariant(L""),
                                AutoVariant(kStaticHtml), AutoVariant(SheetDivisionId(number)), AutoVariant(L"")})
            .Call(L"Publish", {AutoVariant(true)});
    });
    ProcessPendingMessages();
    // Take also brings up what the clean-up of the previous sheet noted, since no check point lies
    // between the two; such a failure stops this sheet.
    if (auto publishFailure = failures.Take()) {
        failure = L"SaveAs:" + *publishFailure;
        return std::nullopt;
    }
    // Publish can come back without an error and still leave no file, so success is judged by the
    // file as well.
    if (!FileExists(file)) {
        failure = L"SaveAs:The web page was not written: " + file;
        return std::nullopt;
    }
    return ReadTextFile(file);
}

}  // namespace

bool MicrosoftExcel::GetExcelWorkSheetName(const std::wstring& file, std::wstring& names) {
    return ReadWorksheetNames(L"Excel.Application", file, names);
}

void MicrosoftExcel::OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                                  std::wstring& style, std::wstring& body) {
    SheetHtmlRequest request;
    request.doFlag = doFlag;
    request.html = html;
    request.options = options;
    // Lets the clean-up process window messages while it works, without depending on the message
    // pump itself.
    request.pumpMessages = [] { ProcessPendingMessages(); };
    OptimizeSheetHtml(request, style, body);
}

bool MicrosoftExcel::Excel2HTML(const std::wstring& file, int16_t sheetIndex, const std::wstring& options,
                                std::wstring& style, std::wstring& body) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    // Cleared because the clean-up appends to both, sheet after sheet; text left by the caller
    // would end up in front of the result.
    style.clear();
    body.clear();

    OpenWorkbook book;
    if (!book.Open({L"Excel.Application", true, true}, file)) return false;
    StepFailures& failures = book.failures();

    SetWebOptions(failures, book.workbook());
    // Web options or hiding that an application does not take do not stop the publishing.
    failures.Forget();

    // Answers false only when publishing fails. A clean-up failure is just noted and comes up at
    // the next Take, either in the next PublishSheet or after the loop.
    auto convert = [&](const AutomationObject& worksheet, int32_t number) {
        std::wstring failure;
        const std::optional<std::wstring> page = PublishSheet(book, worksheet, number, failure);
        if (!page) {
            thread.errorText = failure;
            return false;
        }
        SheetHtmlRequest request;
        request.doFlag = L"import";
        request.html = *page;
        request.options = options;
        AppendCleanSheet(failures, request, style, body);
        return true;
    };

    // A chosen sheet is published without asking whether it holds data; index 0 goes through the
    // worksheets and skips those without.
    if (sheetIndex != 0) {
        const AutomationObject worksheet = book.Worksheet(sheetIndex);
        ProcessPendingMessages();
        // Taken before publishing, so a sheet that cannot be fetched is reported as "SetSheet:"
        // and not as "SaveAs:".
        if (auto failure = failures.Take()) {
            thread.errorText = L"SetSheet:" + *failure;
            return false;
        }
        if (!convert(worksheet, sheetIndex)) return false;
    } else {
        // Worksheets only: chart sheets would name no worksheet at the end of the loop.
        const int32_t count = book.WorksheetCount();
        // Excel counts worksheets from 1, and the same number names the export file: with sheet 2
        // empty, files 1 and 3 are written.
        for (int32_t i = 1; i <= count; ++i) {
            const AutomationObject worksheet = book.Worksheet(i);
            if (!book.HoldsData(worksheet)) continue;
            // The first sheet that fails ends the conversion; what earlier sheets added to style
            // and body stays there.
            if (!convert(worksheet, i)) return false;
        }
    }
    // A clean-up that failed on the last sheet has no later check point to be seen at.
    if (auto failure = failures.Take()) {
        thread.errorText = L"SaveAs:" + *failure;
        return false;
    }
    book.CloseAndQuit();
    return true;
}

bool MicrosoftExcel::Excel2Images(const std::wstring& file, int16_t sheetIndex, const std::wstring& options,
                                  std::wstring& body) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    body.clear();
    const std::wstring pictureType = PictureType(options);

    OpenWorkbook book;
    if (!book.Open({L"Excel.Application", true, true}, file)) return false;
    StepFailures& failures = book.failures();
    // A failure that Open noted but did not stop at ends the member here, whereas Excel2HTML
    // forgets it and goes on.
    if (auto failure = failures.Take()) {
        thread.errorText = L"GDIPlus:" + *failure;
        return false;
    }

    HiddenForm& form = HiddenForm::Default();
    // One stamp serves the whole run, and the sheet number keeps the file names within it apart.
    const std::wstring timeStamp = GetTimeStamp();
    std::unique_ptr<SaveBitmapAs> saver;
    const int32_t count = book.WorksheetCount();
    for (int32_t i = 1; i <= count; ++i) {
        ProcessPendingMessages();
        // With index 3 only the third round does any work. An index outside 1 to count matches no
        // round, so the member answers true with an empty body.
        if (sheetIndex != 0 && sheetIndex != i) continue;
        const AutomationObject worksheet = book.Worksheet(i);
        if (!book.HoldsData(worksheet)) continue;
        failures.Attempt([&] { worksheet.Call(L"Activate"); });

        // What the clipboard holds after the copy must come from this sheet's copy, never from
        // the sheet before: empty it first and see whether the copy changed anything.
        EmptyClipboardFor(form);
        // Read after the emptying, which changes the number itself; read earlier, it would make a
        // copy that brought nothing look like a success.
        const DWORD before = GetClipboardSequenceNumber();
        failures.Attempt([&] { worksheet.GetObject(L"UsedRange").Call(L"Copy"); });
        // Windows raises this number when the clipboard's content changes, so an equal value means
        // the copy put nothing there and the sheet gets no tag.
        if (GetClipboardSequenceNumber() == before) continue;

        const std::wstring sheetFile = PageImageFileName(thread.workFolder, timeStamp, i, pictureType);
        const auto format = PickClipboardPicture(ClipboardPictureUse::PastedPicture, HoldsFormat);
        // The copy did bring something, but in no format that can be saved as a picture.
        if (!format) continue;
        failures.Attempt([&] {
            // Made at the first picture, inside the step, so a WinError from making it is noted
            // and the next sheet tries again.
            if (!saver) saver = std::make_unique<SaveBitmapAs>();
            // The tag is added only after the file was saved, so body does not refer to a picture
            // whose saving failed.
            if (SaveClipboardPicture(form, *saver, *format, sheetFile)) body += ImageTag(sheetFile);
        });
    }
    saver.reset();
    book.CloseAndQuit();
    // Steps that failed inside the loop are not looked at: the answer is true, with tags for the
    // sheets that worked.
    return true;
}

}  // namespace pelmora
