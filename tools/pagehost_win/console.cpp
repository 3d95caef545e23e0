#include "tools/pagehost_win/console.h"

#include <windows.h>

#include "common/win/win_text.h"

namespace pelmora::pagehost {
namespace {

// Unbuffered handle writes: each line is out before the script goes on, so a
// reader sees it even when the script later hangs or the process is killed.
// A stream that refuses a line leaves nobody to tell: the line is lost.
void WriteLineTo(DWORD which, const std::wstring& text) {
    HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return;
    const std::wstring line = text + L"\n";
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
        DWORD written = 0;
        WriteConsoleW(stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);  // lost if refused
        return;
    }
    const std::string bytes = WideToUtf8(line);
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(stream, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return;
        done += written;
    }
}

}  // namespace

void PrintLine(const std::wstring& text) { WriteLineTo(STD_OUTPUT_HANDLE, text); }
void PrintErrorLine(const std::wstring& text) { WriteLineTo(STD_ERROR_HANDLE, text); }

}  // namespace pelmora::pagehost
