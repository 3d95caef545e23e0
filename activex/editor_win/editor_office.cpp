// Document import, paste and capture methods: ImportWord, PasteWord, PasteImage, Capture.
#include <vector>

#include "activex/capture/prompt_win/screen_capture.h"
#include "activex/core/general/editor_rules.h"
#include "activex/core/general/extensions.h"
#include "activex/core/general/option_string.h"
#include "activex/core/general/text_functions.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/editor_producing.h"
#include "activex/office/print_win/print_to_images.h"
#include "activex/office/word_win/microsoft_word.h"
#include "common/win/win_text.h"

namespace pelmora {

namespace {

const wchar_t kDocumentExtensions[] = L"doc|docx|wps";

// Which suites convert a document to HTML, in the order they are tried: "api" 1 Word only,
// 2 WPS only, 0 both, the one that wrote the file's kind first.
std::vector<std::wstring> DocumentSuites(const std::wstring& api, const std::wstring& file) {
    return SuiteOrder(api, GetExtension(file), L"wps", L"word", L"wps");
}

// Word2HTML and then OptimizeHTML("import") of the suite's converter; false when the export failed.
bool ConvertDocumentWith(const std::wstring& suite, const std::wstring& file, const std::wstring& options,
                         std::wstring& style, std::wstring& body) {
    std::unique_ptr<DocumentConverter> converter = CreateDocumentConverter(suite);
    std::wstring html;
    if (!converter->Word2HTML(file, html)) return false;
    converter->OptimizeHTML(L"import", html, options, style, body);
    return true;
}

}  // namespace

void UploadClipboardPicture(EditorObject& editor, const std::wstring& options) {
    editor.state().style.clear();
    UploadPictures(editor, [&](std::wstring& body) { return MicrosoftWord().WordPaste2Image(options, body); });
}

STDMETHODIMP EditorObject::ImportWord(BSTR s_File, BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring file = FromBstr(s_File);
        const std::wstring options = FromBstr(s_Opt);
        const std::wstring mode = GetOption(options, L"mode", L"");
        const std::wstring api = GetOption(options, L"api", L"");
        const std::wstring printImage = GetOption(options, L"printimage", L"");
        BeginProducing();
        if (RefusedFile(file, kDocumentExtensions)) return S_OK;

        if (mode == L"html") {
            UploadFirstConverted(*this, DocumentSuites(api, file), L"word",
                                 [&](const std::wstring& suite, std::wstring& style, std::wstring& body) {
                                     return ConvertDocumentWith(suite, file, options, style, body);
                                 });
            return S_OK;
        }

        state_.style.clear();
        if (printImage == L"1") {
            UploadPictures(*this, [&](std::wstring& body) { return PrintDocumentToImages(file, options, body); });
            return S_OK;
        }
        UploadPictures(*this, [&](std::wstring& body) { return MicrosoftWord().Word2Images(file, options, body); });
        return S_OK;
    });
}

STDMETHODIMP EditorObject::PasteWord(BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring options = FromBstr(s_Opt);
        BeginProducing();
        UploadPaste(*this, options, MicrosoftWord());
        return S_OK;
    });
}

STDMETHODIMP EditorObject::PasteImage(BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring options = FromBstr(s_Opt);
        BeginProducing();
        UploadClipboardPicture(*this, options);
        return S_OK;
    });
}

STDMETHODIMP EditorObject::Capture(BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        std::wstring options = FromBstr(s_Opt);
        if (options.empty()) options = L"imgtype:png";
        auto capture = std::make_unique<ScreenCapture>(
            [this](ScreenCapture& from, const std::wstring& status) { OnCaptureReturn(from, status); });
        capture->Capture();
        if (capture->refused()) {
            // Refused because another capture runs: "cancel" is reported already. When the running
            // one is this object's own, it ends too, its prompt closed, so that no selection
            // arrives after the page was told the capture ended.
            if (capture_) {
                capture_->Cancel();
                capture_.reset();
            }
            return S_OK;
        }
        BeginProducing();
        capture_ = std::move(capture);  // an earlier capture's result never arrives
        captureOptions_ = std::move(options);
        return S_OK;
    });
}

void EditorObject::OnCaptureReturn(ScreenCapture& from, const std::wstring& status) {
    if (status != L"ok" && status != L"cancel" && status != L"error") return;
    // Released in its own report: the capture object runs the report from copies.
    if (&from == capture_.get()) capture_.reset();
    if (status == L"cancel") {
        CurrentThreadState().errorText = L"cancel";
        return;
    }
    if (status == L"error") return;  // the capture wrote its own error text
    // The picture of the selected region is on the clipboard; Style stays as it was.
    UploadPictures(*this, [&](std::wstring& body) { return MicrosoftWord().WordPaste2Image(captureOptions_, body); });
}

}  // namespace pelmora
