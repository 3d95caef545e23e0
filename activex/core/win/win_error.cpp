/*
 * Turns the thread's last Win32 error into a WinError whose text is the step followed by the
 * system's message.
 */
#include "win_error.h"

#include <iterator>

#include "win_text.h"

namespace pelmora {

[[noreturn]] void ThrowLastError(const char* step) {
    // Read before anything else, because the calls below may overwrite the thread's last error.
    const DWORD error = GetLastError();
    wchar_t message[512] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, message,
                   static_cast<DWORD>(std::size(message)), nullptr);
    // If the system has no text for the code, `message` stays empty and a step "Open" ends as
    // "Open:", since the loop strips the space.
    std::string text = std::string(step) + ": " + WideToUtf8(message);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    throw WinError(HRESULT_FROM_WIN32(error), text);
}

}  // namespace pelmora
