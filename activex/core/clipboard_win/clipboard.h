#pragma once
// The system clipboard, held open only for the few calls of one question.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/win/owners.h"

namespace pelmora {

// Failures the page sees, with the descriptions it has always seen.
constexpr HRESULT kClipboardNotOpen = static_cast<HRESULT>(0x80040622);     // "Attempt to access ... not Open."
constexpr HRESULT kClipboardOpenFailed = static_cast<HRESULT>(0x80040623);  // "Unable to Open Clipboard."
constexpr HRESULT kSubscriptOutOfRange = static_cast<HRESULT>(0x800A0009);

struct ClipboardFormat {
    UINT id = 0;
    std::wstring name;
};

class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard() { Close(); }

    // Throws WinError(kClipboardOpenFailed) when another window holds the clipboard.
    void Open(HWND owner = nullptr);
    // False when another window holds the clipboard.
    bool TryOpen(HWND owner = nullptr);
    void Close();
    bool IsOpen() const { return open_.has_value(); }

    // Lists the formats present, in the system's order; opens and closes the clipboard itself.
    size_t GetCurrentFormats(HWND owner = nullptr);
    const std::vector<ClipboardFormat>& formats() const { return formats_; }
    // Positions from 1, as the page's side counts them; outside the list: kSubscriptOutOfRange.
    UINT FormatIdAt(size_t position) const;
    std::wstring FormatNameAt(size_t position) const;
    // Lists the formats anew (GetCurrentFormats) and answers the first with exactly this name (case
    // counts), 0 when none.
    UINT FormatIdForName(HWND owner, const std::wstring& name);
    // True when the last GetCurrentFormats listed this format (the list is not kept up to date).
    bool HasCurrentFormat(UINT id) const;
    // FormatIdForName (so kClipboardOpenFailed when another window holds the clipboard), and true
    // when it finds the format and the system reports its data.
    bool IsDataAvailableForFormatName(HWND owner, const std::wstring& name);

    // The fixed name of a predefined format, else the system's registered name, else "".
    static std::wstring FormatName(UINT id);
    static bool IsDataAvailable(UINT id);
    // The system's count of formats on the clipboard (format numbers are 16-bit, so is their count).
    static uint16_t FormatCount();
    // Registers a format name; 0 unless the system gives it a registered number.
    static UINT AddFormat(const std::wstring& name);

    // Reading needs the clipboard open (else kClipboardNotOpen).
    HANDLE MemoryHandle(UINT id) const;
    // The whole memory block of the format, terminator and any bytes after it included.
    bool GetBinaryData(UINT id, std::string& bytes) const;
    // Plain text for CF_TEXT and CF_UNICODETEXT; any other format is taken as UTF-8.
    bool GetTextData(UINT id, std::wstring& text) const;
    // Full paths of the copied files in ascending ordinal order, names read with the wide calls.
    bool GetFileList(std::vector<std::wstring>& files) const;

    // Writing needs the clipboard open; a clipboard opened without an owner window may refuse data.
    void Clear();
    bool SetBinaryData(UINT id, const std::string& bytes);
    // Text in the system code page with a final 0 byte, through SetBinaryData; empty text answers false.
    bool SetTextData(UINT id, const std::wstring& text);
    // Hands a movable memory block to the clipboard under the format. The clipboard owns it only when
    // this answers true; on every other path (refused, not open) the owner frees it.
    bool SetClipboardMemoryHandle(UINT id, UniqueHGlobal memory);
    bool SetFileList(const std::vector<std::wstring>& files);  // a wide file-drop block
    bool SetUnicodeText(const std::wstring& text);
    // A bitmap as CF_BITMAP; on success the clipboard owns it (the owner gives it up), on
    // failure the owner still holds it.
    bool SetBitmap(UniqueBitmap& bitmap);

private:
    void CheckOpen() const;
    bool SetMemory(UINT id, const void* data, size_t size);

    std::vector<ClipboardFormat> formats_;
    std::optional<ClipboardScope> open_;
};

}  // namespace pelmora
