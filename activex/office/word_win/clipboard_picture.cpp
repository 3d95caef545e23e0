#include "activex/office/word_win/clipboard_picture.h"

#include "activex/core/clipboard_win/clipboard.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/hidden_form_win/hidden_form.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// Another program may hold the clipboard for a moment (an application that has just copied
// may still be rendering); try a few times before giving up.
void OpenWithRetry(Clipboard& clipboard, HWND owner) {
    for (int attempt = 0;; ++attempt) {
        try {
            clipboard.Open(owner);
            return;
        } catch (const WinError&) {
            if (attempt == 9) throw;
            WaitMilliseconds(20);
        }
    }
}

}  // namespace

bool SaveClipboardPicture(HiddenForm& form, SaveBitmapAs& saver, UINT format, const std::wstring& file) {
    {
        Clipboard clipboard;
        OpenWithRetry(clipboard, form.window());
        form.picture().LoadFromClipboard(clipboard, format);
    }
    return saver.SavePictureFromHDC(form.picture().image(), file);
}

bool EmptyClipboardFor(HiddenForm& form) {
    try {
        Clipboard clipboard;
        OpenWithRetry(clipboard, form.window());
        clipboard.Clear();
        return true;
    } catch (const WinError&) {
        return false;
    }
}

}  // namespace pelmora
