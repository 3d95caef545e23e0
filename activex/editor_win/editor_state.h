#pragma once
// What one editor object holds between the page's calls. The body, the stored-file lists and
// the done flag belong to the object's upload engine (EditorObject::SetBody, Body, ...).
#include <cstdint>
#include <string>

namespace pelmora {

struct EditorState {
    std::wstring style;    // Style
    std::wstring sendUrl;  // page URL + "&action=local&type=local"
    std::wstring charset = L"utf-8";
    int32_t sizeLimitKb = 0;     // LocalSize
    std::wstring extensionList;  // LocalExt, lower-cased
    std::wstring uploadMode;     // "local", "word", "excel", "wordimage", "pastefilelist"
};

}  // namespace pelmora
