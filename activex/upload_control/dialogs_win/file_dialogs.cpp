#include "activex/upload_control/dialogs_win/file_dialogs.h"

#include <windows.h>
#include <commdlg.h>

#include "activex/upload_control/dialogs/dialog_text.h"

namespace pelmora {
namespace {

// The largest selection the dialog can hand back; a bigger one fails the dialog.
constexpr DWORD kFileBufferCharacters = 32767;

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

struct DialogRecord {
    explicit DialogRecord(const std::wstring& pageFilter, int32_t filterIndex, const std::wstring& initialFolder,
                          const std::wstring& title)
        : filter(DialogFilter(pageFilter)),
          file(kFileBufferCharacters, L'\0'),
          fileTitle(kFileBufferCharacters, L'\0') {
        record.lStructSize = sizeof(OPENFILENAMEW);
        record.hwndOwner = nullptr;
        record.lpstrFilter = OrNull(filter);
        record.nFilterIndex = static_cast<DWORD>(filterIndex);
        record.lpstrFile = file.data();
        record.nMaxFile = kFileBufferCharacters;
        record.lpstrFileTitle = fileTitle.data();
        record.nMaxFileTitle = kFileBufferCharacters;
        record.lpstrInitialDir = OrNull(initialFolder);
        record.lpstrTitle = OrNull(title);
    }
    std::wstring filter;
    std::wstring file;
    std::wstring fileTitle;
    OPENFILENAMEW record = {};
};

// The dialogs make the folder the user browsed the process's current folder, which the page's
// browser then holds (the user cannot remove or rename it); the folder is put back afterwards.
// The open dialog ignores OFN_NOCHANGEDIR, so the caller restores it itself.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() {
        const DWORD size = GetCurrentDirectoryW(0, nullptr);
        if (size == 0) return;
        folder_.resize(size);
        folder_.resize(GetCurrentDirectoryW(size, folder_.data()));
    }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;
    ~CurrentFolderKeeper() {
        // Nothing to do when the folder has gone meanwhile: the current folder then stays where the user went.
        if (!folder_.empty()) SetCurrentDirectoryW(folder_.c_str());
    }

private:
    std::wstring folder_;
};

}  // namespace

std::wstring ShowOpenDialog(const OpenDialogRequest& request, DialogCallResult* lastCall) {
    DialogRecord dialog(request.filter, request.filterIndex, request.initialFolder, request.title);
    dialog.record.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
    if (request.fileMustExist) dialog.record.Flags |= OFN_FILEMUSTEXIST;
    if (request.multiSelect) dialog.record.Flags |= OFN_ALLOWMULTISELECT;
    CurrentFolderKeeper keeper;
    // No choice both when the user cancels and when the dialog fails: either way the page gets no file.
    if (!DialogCallChose(GetOpenFileNameW(&dialog.record), lastCall)) return std::wstring();
    return request.multiSelect ? JoinMultipleSelection(dialog.file) : TextBeforeNul(dialog.file);
}

std::wstring ShowSaveDialog(const SaveDialogRequest& request, DialogCallResult* lastCall) {
    DialogRecord dialog(request.filter, request.filterIndex, request.initialFolder, request.title);
    const std::wstring extension = request.defaultExtension;
    dialog.record.lpstrDefExt = OrNull(extension);
    dialog.record.Flags = OFN_HIDEREADONLY | OFN_EXPLORER;
    if (request.overwritePrompt) dialog.record.Flags |= OFN_OVERWRITEPROMPT;
    CurrentFolderKeeper keeper;
    // No choice both when the user cancels and when the dialog fails: either way the page gets no file.
    if (!DialogCallChose(GetSaveFileNameW(&dialog.record), lastCall)) return std::wstring();
    return TextBeforeNul(dialog.file);
}

}  // namespace pelmora
