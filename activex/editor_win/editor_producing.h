#pragma once
// Steps the producing methods of the document and the spreadsheet import share.
#include <string>

#include "activex/editor_win/editor_object.h"

namespace pelmora {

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

// The clipboard's picture, for PasteImage and the picture mode of PasteWord and PasteExcel.
void UploadClipboardPicture(EditorObject& editor, const std::wstring& options);

}  // namespace pelmora
