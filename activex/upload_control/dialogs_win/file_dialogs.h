#pragma once
// The system's open and save dialogs, modal on the calling thread and without an owner window.
// Cancel and failure look the same to the caller: "".
#include <cstdint>
#include <string>

#include "activex/upload_control/dialogs_win/dialog_call.h"

namespace pelmora {

struct OpenDialogRequest {
    bool fileMustExist = true;
    bool multiSelect = false;
    std::wstring filter;  // "Description|pattern|..."
    int32_t filterIndex = 1;
    std::wstring initialFolder;
    std::wstring title;
};

struct SaveDialogRequest {
    bool overwritePrompt = true;
    std::wstring filter;
    int32_t filterIndex = 1;
    std::wstring initialFolder;
    std::wstring title;
    std::wstring defaultExtension;  // added by the dialog when the user types none
};

// The chosen full path, or for a multiple selection the full paths joined by "|". `lastCall`, when
// given, receives what the dialog call answered (a failure from a cancel).
std::wstring ShowOpenDialog(const OpenDialogRequest& request, DialogCallResult* lastCall = nullptr);
// The chosen full path.
std::wstring ShowSaveDialog(const SaveDialogRequest& request, DialogCallResult* lastCall = nullptr);

}  // namespace pelmora
