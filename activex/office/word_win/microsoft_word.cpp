/*
 * Turns a Word or WPS document into HTML, either as an exported web page that is then cleaned, or
 * as pictures taken page by page through the clipboard. The two converters share the export and
 * the clean-up, and differ in the ProgID, a flag and the dialect they pass. For page pictures,
 * each page is found through the selection, copied, saved and tagged before the walk moves on. The
 * steps of that walk run through a failure recorder, so one bad page does not end it.
 */
#include "activex/office/word_win/microsoft_word.h"

#include <windows.h>

#include <memory>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/core/hidden_form_win/hidden_form.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "activex/office/word/word_files.h"
#include "activex/office/word_win/clipboard_picture.h"
#include "activex/office/word_win/office_document.h"
#include "activex/office/word_win/web_page_export.h"
#include "activex/office/wordhtml/word_html.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr int32_t kBrowseByPage = 1;
constexpr int32_t kCollapseToStart = 1;

// Asks for a format without opening the clipboard, so the picker can use it before anything takes
// hold of the clipboard.
bool HoldsFormat(uint32_t format) { return IsClipboardFormatAvailable(format) != FALSE; }

void Optimize(WordHtmlDialect dialect, const std::wstring& doFlag, const std::wstring& html,
              const std::wstring& options, std::wstring& style, std::wstring& body) {
    WordHtmlRequest request;
    request.dialect = dialect;
    request.doFlag = doFlag;
    request.html = html;
    request.options = options;
    // Lets the clean-up pass waiting window messages through while it works on a long page.
    request.pumpMessages = [] { ProcessPendingMessages(); };
    OptimizeWordHtml(request, style, body);
}

}  // namespace

bool MicrosoftWord::Word2HTML(const std::wstring& file, std::wstring& html) {
    // Word is given web options before the save; the WPS converter passes false here and sets
    // none.
    return ExportWebPage({L"Word.Application", true}, file, html);
}

void MicrosoftWord::OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                                 std::wstring& style, std::wstring& body) {
    Optimize(WordHtmlDialect::Word, doFlag, html, options, style, body);
}

bool WpsWord::Word2HTML(const std::wstring& file, std::wstring& html) {
    return ExportWebPage({L"WPS.Application", false}, file, html);
}

void WpsWord::OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                           std::wstring& style, std::wstring& body) {
    Optimize(WordHtmlDialect::Wps, doFlag, html, options, style, body);
}

bool MicrosoftWord::Word2Images(const std::wstring& file, const std::wstring& options, std::wstring& html) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    html.clear();
    const std::wstring pictureType = PictureType(options);

    OfficeDocument office;
    if (!office.Open(L"Word.Application", file)) return false;
    StepFailures& failures = office.failures();
    const AutomationObject& word = office.application();
    const AutomationObject& document = office.document();

    HiddenForm& form = HiddenForm::Default();
    const std::wstring timeStamp = GetTimeStamp();
    std::unique_ptr<SaveBitmapAs> saver;
    int32_t pageNumber = 0;

    failures.Attempt([&] { document.Call(L"Select"); });
    AutomationObject selection = failures.Attempt([&] { return word.GetObject(L"Selection"); });
    const int32_t documentStart = failures.Attempt([&] { return selection.GetLong(L"Start"); }, 0);
    // If the end cannot be read, the start stands in for it, which gives an empty range rather
    // than a guessed length.
    const int32_t documentEnd = failures.Attempt([&] { return selection.GetLong(L"End"); }, documentStart);
    failures.Attempt([&] { selection.Call(L"Collapse", {AutoVariant(kCollapseToStart)}); });

    PageWalk walk(documentStart, documentEnd);
    while (walk.HasNextPage()) {
        ProcessPendingMessages();
        const AutomationObject browser = failures.Attempt([&] { return word.GetObject(L"Browser"); });
        failures.Attempt([&] { browser.Put(L"Target", AutoVariant(kBrowseByPage)); });
        failures.Attempt([&] { browser.Call(L"Next"); });
        selection = failures.Attempt([&] { return word.GetObject(L"Selection"); });
        // A failed read gives a position just before the document, which no real page end can
        // have.
        const PageWalk::Range page =
            walk.PageUntil(failures.Attempt([&] { return selection.GetLong(L"End"); }, documentStart - 1));

        // What the clipboard holds after the copy must come from this page's copy, never from
        // the page before: empty it first and see whether the copy changed anything.
        EmptyClipboardFor(form);
        // Read after the emptying, because emptying also changes the sequence number and would
        // pass for a copy.
        const DWORD before = GetClipboardSequenceNumber();
        failures.Attempt([&] {
            document.GetObject(L"Range", {AutoVariant(page.start), AutoVariant(page.end)}).Call(L"Copy");
        });
        const bool copied = GetClipboardSequenceNumber() != before;

        // Counted even when nothing was copied, so file numbers follow the pages: if page 2 brings
        // nothing, the files are 001 and 003.
        ++pageNumber;
        const std::wstring pageFile = PageImageFileName(thread.workFolder, timeStamp, pageNumber, pictureType);
        const auto format = copied ? PickClipboardPicture(ClipboardPictureUse::PageCopy, HoldsFormat) : std::nullopt;
        if (format) {
            failures.Attempt([&] {
                // Made at the first picture and reused for later pages. Making it inside the
                // attempt means a failure costs this page and not the whole call.
                if (!saver) saver = std::make_unique<SaveBitmapAs>();
                if (SaveClipboardPicture(form, *saver, *format, pageFile)) html += ImageTag(pageFile);
            });
        }
        // A selection that went backwards would walk the same pages again.
        const int32_t next = failures.Attempt([&] { return selection.GetLong(L"End"); }, page.end);
        // For a page from 100 to 200, a selection end of 50 is replaced by 200, while 300 is used
        // as it stands.
        walk.NextPageStartsAt(next < page.start ? page.end : next);
    }

    saver.reset();
    // Failures of single pages do not change the result, so a caller can get true with fewer tags
    // than the document has pages.
    office.CloseAndQuit();
    return true;
}

bool MicrosoftWord::WordPaste2Image(const std::wstring& options, std::wstring& html) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    html.clear();
    const std::wstring pictureType = PictureType(options);
    const std::wstring timeStamp = GetTimeStamp();
    HiddenForm& form = HiddenForm::Default();
    const std::wstring file = ClipboardPictureFileName(thread.workFolder, timeStamp, pictureType);

    // No failure recorder is used here, so an exception from saving reaches the caller. Without a
    // picture format html stays empty and the call still succeeds.
    if (const auto format = PickClipboardPicture(ClipboardPictureUse::PastedPicture, HoldsFormat)) {
        SaveBitmapAs saver;
        if (SaveClipboardPicture(form, saver, *format, file)) html += ImageTag(file);
    }
    return true;
}

std::unique_ptr<DocumentConverter> CreateDocumentConverter(const std::wstring& suite) {
    if (suite == L"word") return std::make_unique<MicrosoftWord>();
    return std::make_unique<WpsWord>();
}

}  // namespace pelmora
