#include "activex/upload_control/dialogs_win/file_title.h"

#include <windows.h>
#include <commdlg.h>

#include "activex/upload_control/dialogs/dialog_text.h"

namespace pelmora {
namespace {

// The longest path the system handles, and so the longest title.
constexpr WORD kTitleCharacters = 32767;

}  // namespace

std::wstring FileTitleOf(const std::wstring& path) {
    std::wstring title(kTitleCharacters, L'\0');
    // 0 is success; a negative answer is an error, a positive one a buffer too small (which this
    // one never is).
    if (GetFileTitleW(path.c_str(), title.data(), kTitleCharacters) != 0) return std::wstring();
    return TextBeforeNul(title);
}

}  // namespace pelmora
