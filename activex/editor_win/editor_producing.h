#pragma once
// Steps the producing methods of the document, spreadsheet and presentation import share.
#include <string>
#include <vector>

#include "activex/core/clipboard_win/clipboard_questions.h"
#include "activex/core/general/option_string.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"

namespace pelmora {

// True, with the error text "InvalidFile:" and the list, when the file's extension is not one of
// `extensions` ("doc|docx|wps").
inline bool RefusedFile(const std::wstring& file, const std::wstring& extensions) {
    if (IsAllowedFile(file, extensions)) return false;
    CurrentThreadState().errorText = L"InvalidFile:" + extensions;
    return true;
}

// Picture mode, after Style was emptied: Body takes the converter's image tags and the upload
// starts only when the converter answered true.
template <typename Convert>
void UploadPictures(EditorObject& editor, Convert convert) {
    editor.SetBody(std::wstring());  // the converter's out-parameter starts empty
    std::wstring body;
    const bool converted = convert(body);
    editor.SetBody(std::move(body));
    if (!converted) return;
    editor.state().uploadMode = L"wordimage";
    editor.StartUpload();
}

// HTML mode of ImportWord and ImportExcelSheet: the suites in turn convert into Style and Body
// (`convert(suite, style, body)`, Body handed in as it stands) until one answers true, and the
// upload starts in `uploadMode`. When none does, Body keeps what the last one left there.
template <typename Convert>
void UploadFirstConverted(EditorObject& editor, const std::vector<std::wstring>& suites, const wchar_t* uploadMode,
                          Convert convert) {
    for (const std::wstring& suite : suites) {
        std::wstring body = editor.Body();
        const bool converted = convert(suite, editor.state().style, body);
        editor.SetBody(std::move(body));
        if (!converted) continue;
        editor.state().uploadMode = uploadMode;
        editor.StartUpload();
        return;
    }
}

// The clipboard's picture, for PasteImage and the picture mode of PasteWord and PasteExcel.
void UploadClipboardPicture(EditorObject& editor, const std::wstring& options);

// PasteWord and PasteExcel after BeginProducing. In "mode" html the clipboard's HTML, cleaned by
// the converter's OptimizeHTML("paste"), becomes Body, and the upload takes the pictures it refers
// to by quoted "file:///" addresses; in any other mode the clipboard's picture is uploaded.
template <typename Converter>
void UploadPaste(EditorObject& editor, const std::wstring& options, Converter&& converter) {
    if (GetOption(options, L"mode", L"") != L"html") {
        UploadClipboardPicture(editor, options);
        return;
    }
    std::wstring body;
    converter.OptimizeHTML(L"paste", GetClipboardHTML(), options, editor.state().style, body);
    editor.SetBody(std::move(body));
    editor.state().uploadMode = L"local";
    editor.StartUpload();
}

}  // namespace pelmora
