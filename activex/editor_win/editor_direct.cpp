// Direct questions of the page and the file-list paste.
#include <algorithm>

#include "activex/core/clipboard/html_format.h"
#include "activex/core/clipboard_win/clipboard_questions.h"
#include "activex/core/file_list/file_list.h"
#include "activex/core/flash_header/swf_frame_size.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/http_get_win/xml_http_fetcher.h"
#include "activex/core/printers_win/installed_printers.h"
#include "activex/core/quick_format/quick_format.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/editor_producing.h"
#include "activex/upload_control/dialogs_win/file_dialogs.h"
#include "common/win/com_owners.h"
#include "common/win/file_size.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

// "All files (*.*)" in the page's default language, then the pattern.
const wchar_t kAllFilesFilter[] = L"\u6240\u6709\u6587\u4EF6(*.*)|*.*";
const wchar_t kPrinterName[] = L"PelmoraPrinter";

// An omitted filter takes the all-files filter; anything else is taken as text.
std::wstring FilterArgument(const VARIANT& filter) {
    // Script hosts mark an omitted optional argument in the second way. An empty string is not an
    // omission and goes through as it is.
    if (filter.vt == VT_EMPTY || (filter.vt == VT_ERROR && filter.scode == DISP_E_PARAMNOTFOUND))
        return kAllFilesFilter;
    UniqueVariant text;
    // The conversion writes into a separate variant, so the caller's argument stays unchanged
    // despite the const_cast. A number 5 arrives as the text "5".
    const HRESULT changed = VariantChangeType(text.get(), const_cast<VARIANT*>(&filter), 0, VT_BSTR);
    if (FAILED(changed)) throw WinError(changed, "Type mismatch: s_Filter");
    return FromBstr(text.get()->bstrVal);
}

// The frame rectangle lies in the first bytes: the file is read only as far as it is needed.
std::wstring FlashFrameSize(const std::wstring& path) {
    // Sharing for writing as well lets the file be opened while another program holds it open for
    // writing.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // A file that cannot be opened gives the same empty text as one whose frame size cannot be
    // read.
    if (!file) return std::wstring();
    const SwfFrameSize size = ReadSwfFrameSize([&](unsigned char* buffer, size_t capacity) -> size_t {
        DWORD read = 0;
        // The cap of 1 MiB also keeps the count within a DWORD. A reader asking for 3 MiB gets at
        // most 1,048,576 bytes and learns the real count from the return value.
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(capacity, 1 << 20));
        // A failed read looks like the end of the file to the reader, so it ends as a short file
        // and not as an error of its own.
        if (!ReadFile(file.get(), buffer, wanted, &read, nullptr)) return 0;
        return read;
    });
    return size.ok() ? FormatSwfFrameSize(size) : std::wstring();
}

}  // namespace

STDMETHODIMP EditorObject::GetClipboardFlag(BSTR* result) {
    // Cleared before the body runs, so a call that fails leaves a null string and not whatever the
    // caller's variable held. The other text members here do the same.
    if (result) *result = nullptr;
    return PageCall([&] { return ReturnText(ClipboardFlag(), result); });
}

STDMETHODIMP EditorObject::QuickFormat() {
    return PageCall([&] {
        // Waiting messages run before the old results are cleared, so whatever their handlers
        // leave in the error text, style or body does not survive into this call.
        ProcessPendingMessages();
        CurrentThreadState().errorText.clear();
        state_.style.clear();
        SetBody(std::wstring());
        const HtmlClipboardBlock clip(GetClipboardHtmlBytes());
        // Without HTML on the clipboard the call still succeeds, with the style and body left
        // empty by the lines above.
        if (clip.bytes().empty()) return S_OK;
        XmlHttpFetcher fetcher;
        // The qualification is needed: inside this member the bare name would find the member
        // itself and not the namespace's function.
        QuickFormatResult copied = pelmora::QuickFormat(clip, fetcher);
        state_.style = std::move(copied.style);
        SetBody(std::move(copied.body));
        return S_OK;
    });
}

STDMETHODIMP EditorObject::GetFlashHeader(BSTR s_File, BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] {
        CurrentThreadState().errorText.clear();
        const std::wstring path = FromBstr(s_File);
        // A refused path answers empty text and not a failed call, so the page sees the same
        // result as for an unreadable file.
        if (RefusedFile(path, L"swf")) return ReturnText(L"", result);
        return ReturnText(FlashFrameSize(path), result);
    });
}

STDMETHODIMP EditorObject::DialogOpen(VARIANT_BOOL b_FileMustExist, VARIANT_BOOL b_MultiSelect, VARIANT s_Filter,
                                      LONG l_FilterIndex, BSTR s_InitDir, BSTR s_DlgTitle, BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] {
        OpenDialogRequest request;
        // Any nonzero value counts as true, so a caller that passes 1 is understood as well as one
        // that passes VARIANT_TRUE, which is -1.
        request.fileMustExist = b_FileMustExist != VARIANT_FALSE;
        request.multiSelect = b_MultiSelect != VARIANT_FALSE;
        // Throws when the argument cannot be made into text, so a bad filter ends the call before
        // any dialog is shown.
        request.filter = FilterArgument(s_Filter);
        request.filterIndex = l_FilterIndex;
        request.initialFolder = FromBstr(s_InitDir);
        request.title = FromBstr(s_DlgTitle);
        return ReturnText(ShowOpenDialog(request), result);
    });
}

STDMETHODIMP EditorObject::DialogSave(VARIANT_BOOL b_OverWritePrompt, VARIANT s_Filter, LONG l_FilterIndex,
                                      BSTR s_InitDir, BSTR s_DlgTitle, BSTR s_DefaultExt, BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] {
        SaveDialogRequest request;
        request.overwritePrompt = b_OverWritePrompt != VARIANT_FALSE;
        // The filter follows the same rule as in DialogOpen: omitted means all files, and a value
        // that cannot become text stops the call before the dialog.
        request.filter = FilterArgument(s_Filter);
        request.filterIndex = l_FilterIndex;
        request.initialFolder = FromBstr(s_InitDir);
        request.title = FromBstr(s_DlgTitle);
        request.defaultExtension = FromBstr(s_DefaultExt);
        return ReturnText(ShowSaveDialog(request), result);
    });
}

STDMETHODIMP EditorObject::IsPrinterExist(VARIANT_BOOL* result) {
    // The text members test `result` only before clearing it, but here the body writes through the
    // pointer itself, so null has to be turned away first.
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    return PageCall([&] {
        *result = IsPrinterInstalled(kPrinterName) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

STDMETHODIMP EditorObject::PasteFileList(BSTR) {
    return PageCall([&] {
        BeginProducing();
        state_.style.clear();
        ProcessPendingMessages();
        CurrentThreadState().errorText.clear();
        // Emptied before the clipboard is read, so the early way out below starts its upload with
        // no body from an earlier call.
        SetBody(std::wstring());
        std::vector<std::wstring> files;
        if (!ReadClipboardFileList(files)) {
            // Nothing to paste: the call is over at once, so a polling page reads "ok" with an
            // empty result instead of waiting for a run that never starts.
            StartUpload();
            return S_OK;
        }
        // The tag builder asks its questions about files through these two functions, existence
        // first and size second.
        const FileProbe probe{[](const std::wstring& path) { return FileExists(path); }, FileSizeOf};
        // Uses the extension list and size limit as they stand now, so the page has to set
        // LocalExt and LocalSize before pasting. The list is already in lower case, because
        // put_LocalExt stores it that way.
        SetBody(FileListToImageTags(files, state_.extensionList, state_.sizeLimitKb, probe));
        // Set before StartUpload, so the mode is in place when the run begins.
        state_.uploadMode = L"pastefilelist";
        StartUpload();
        return S_OK;
    });
}

}  // namespace pelmora
