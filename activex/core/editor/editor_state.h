#pragma once
// What one editor object holds between the page's calls.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

struct EditorState {
    std::wstring style;           // Style
    std::wstring body;            // Body
    std::wstring originalFiles;   // OriginalFiles: stored local names, "|"-joined
    std::wstring savedFiles;      // SavedFiles: the server's answers, same order
    std::wstring sendUrl;         // page URL + "&action=local&type=local"
    std::wstring charset = L"utf-8";
    int32_t sizeLimitKb = 0;      // LocalSize
    std::wstring extensionList;   // LocalExt, lower-cased
    std::wstring uploadMode;      // "local", "word", "excel", "wordimage", "pastefilelist"
    std::vector<std::wstring> fileList;
    std::vector<std::wstring> answerList;
    int32_t fileCounter = 0;
    bool done = false;
    std::wstring captureOptions;
};

}  // namespace pelmora
