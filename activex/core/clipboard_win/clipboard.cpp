/*
 * Wraps the system clipboard calls in an object whose open_ member is engaged only while it holds
 * the clipboard. Listing the formats opens and closes the clipboard by itself and leaves a
 * snapshot in formats_, which the lookups by position and number read. Reads go through
 * MemoryHandle and writes call CheckOpen first, so both throw unless Open or TryOpen came before.
 * Data is handed over by SetClipboardMemoryHandle or SetBitmap, and each gives up ownership only
 * once the system has taken the handle.
 */
#include "activex/core/clipboard_win/clipboard.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "activex/core/clipboard/format_names.h"
#include "activex/core/clipboard/utf8_text.h"
#include "activex/core/file_list/file_list.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {

void Clipboard::Open(HWND owner) {
    if (!TryOpen(owner)) throw WinError(kClipboardOpenFailed, "Unable to Open Clipboard.");
}

bool Clipboard::TryOpen(HWND owner) {
    // Keeps the scope already held, whatever owner is passed, when the clipboard is open.
    if (open_) return true;
    open_.emplace(owner);
    // A failed scope is dropped at once, because the rest of the class takes an engaged open_ to
    // mean that the clipboard is held.
    if (!*open_) open_.reset();
    return open_.has_value();
}

void Clipboard::Close() { open_.reset(); }

void Clipboard::CheckOpen() const {
    if (!open_) throw WinError(kClipboardNotOpen, "Attempt to access the clipboard when clipboard not Open.");
}

size_t Clipboard::GetCurrentFormats(HWND owner) {
    // Cleared before opening, so that a failed Open leaves an empty list and not the formats of an
    // earlier call.
    formats_.clear();
    Open(owner);
    // 0 ends the list, at its end or on a failure; the formats read until then are the answer.
    for (UINT id = EnumClipboardFormats(0); id != 0; id = EnumClipboardFormats(id))
        formats_.push_back({id, FormatName(id)});
    // Closes the clipboard even if the caller had it open before, so a caller that goes on to read
    // must open it again.
    Close();
    return formats_.size();
}

UINT Clipboard::FormatIdAt(size_t position) const {
    if (position < 1 || position > formats_.size()) throw WinError(kSubscriptOutOfRange, "Subscript out of range");
    return formats_[position - 1].id;
}

std::wstring Clipboard::FormatNameAt(size_t position) const {
    if (position < 1 || position > formats_.size()) throw WinError(kSubscriptOutOfRange, "Subscript out of range");
    return formats_[position - 1].name;
}

UINT Clipboard::FormatIdForName(HWND owner, const std::wstring& name) {
    GetCurrentFormats(owner);
    for (const ClipboardFormat& format : formats_)
        if (format.name == name) return format.id;
    return 0;
}

bool Clipboard::HasCurrentFormat(UINT id) const {
    for (const ClipboardFormat& format : formats_)
        if (format.id == id) return true;
    return false;
}

bool Clipboard::IsDataAvailableForFormatName(HWND owner, const std::wstring& name) {
    const UINT id = FormatIdForName(owner, name);
    // The clipboard is closed again by now; the availability test does not need it open.
    return id != 0 && IsDataAvailable(id);
}

std::wstring Clipboard::FormatName(UINT id) {
    if (std::optional<std::wstring> fixed = PredefinedFormatName(id)) return *fixed;
    wchar_t name[256] = {};
    const int length = GetClipboardFormatNameW(id, name, 256);
    return length > 0 ? std::wstring(name, static_cast<size_t>(length)) : std::wstring();
}

bool Clipboard::IsDataAvailable(UINT id) { return IsClipboardFormatAvailable(id) != FALSE; }

uint16_t Clipboard::FormatCount() {
    // 0 stands for an empty clipboard and for a failure alike: either way no format can be read.
    const int count = CountClipboardFormats();
    // Clamped so that a count beyond 16 bits does not wrap: 70000 would otherwise become 4464.
    return static_cast<uint16_t>(std::clamp(count, 0, 0xFFFF));
}

UINT Clipboard::AddFormat(const std::wstring& name) {
    const UINT id = RegisterClipboardFormatW(name.c_str());
    return id >= 0xC000 ? id : 0;
}

// The handle stays the clipboard's own: callers must not free it, nor use it once the clipboard is
// closed.
HANDLE Clipboard::MemoryHandle(UINT id) const {
    CheckOpen();
    return IsClipboardFormatAvailable(id) ? GetClipboardData(id) : nullptr;
}

bool Clipboard::GetBinaryData(UINT id, std::string& bytes) const {
    bytes.clear();
    HANDLE handle = MemoryHandle(id);
    if (!handle) return false;
    const SIZE_T size = GlobalSize(handle);
    if (size == 0) return false;
    const GlobalLockScope block(handle);
    if (!block) return false;
    bytes.assign(static_cast<const char*>(block.data()), size);
    return true;
}

bool Clipboard::GetTextData(UINT id, std::wstring& text) const {
    if (id == CF_TEXT || id == CF_UNICODETEXT) {
        // The system converts between the two text formats, so narrow text is read through its
        // Unicode form. With no text at all the answer is still true, with an empty string.
        HANDLE handle = MemoryHandle(CF_UNICODETEXT);
        if (!handle) {
            text.clear();
            return true;
        }
        const GlobalLockScope block(handle);
        const size_t capacity = GlobalSize(handle) / sizeof(wchar_t);
        const wchar_t* data = static_cast<const wchar_t*>(block.data());
        // Bounded by the block's size as well, for a block without a terminator.
        size_t length = 0;
        while (data && length < capacity && data[length] != L'\0') ++length;
        text.assign(data ? data : L"", length);
        return true;
    }
    std::string bytes;
    if (!GetBinaryData(id, bytes)) return false;
    text = Utf8ToText(bytes);
    return true;
}

bool Clipboard::GetFileList(std::vector<std::wstring>& files) const {
    HDROP drop = static_cast<HDROP>(MemoryHandle(CF_HDROP));
    if (!drop) return false;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0) return false;
    std::vector<std::wstring> names;
    names.reserve(count);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        // The length leaves out the terminator that the next call writes, so there is one more
        // place, cut off again by the resize.
        std::wstring name(length + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(copied);
        names.push_back(std::move(name));
    }
    SortFileList(names);
    files = std::move(names);
    return true;
}

void Clipboard::Clear() {
    CheckOpen();
    // Also makes the window that opened the clipboard its owner, so it goes before the data is
    // set.
    ThrowLastErrorIf(!EmptyClipboard(), L"EmptyClipboard");
}

bool Clipboard::SetMemory(UINT id, const void* data, size_t size) {
    CheckOpen();
    // SetClipboardData needs movable memory, and the inner block ends the lock before the handle
    // is passed on.
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory) return false;
    {
        const GlobalLockScope block(memory.get());
        if (!block) return false;
        std::memcpy(block.data(), data, size);
    }
    return SetClipboardMemoryHandle(id, std::move(memory));
}

// Taken by value, so a refusal or an exception frees the block on the way out.
bool Clipboard::SetClipboardMemoryHandle(UINT id, UniqueHGlobal memory) {
    CheckOpen();
    // No block would ask for the data to be rendered later, which this class never does.
    if (!memory || !SetClipboardData(id, memory.get())) return false;
    memory.release();  // the clipboard owns the block now
    return true;
}

bool Clipboard::SetBinaryData(UINT id, const std::string& bytes) {
    CheckOpen();
    if (bytes.empty()) return false;
    return SetMemory(id, bytes.data(), bytes.size());
}

bool Clipboard::SetTextData(UINT id, const std::wstring& text) {
    // Checked before the text, so that a closed clipboard throws even for empty text.
    CheckOpen();
    if (text.empty()) return false;
    // Double-byte characters keep both their bytes; characters the code page lacks become its default.
    std::string bytes = WideToMultiByte(text, CP_ACP);
    if (bytes.empty()) return false;
    bytes.push_back('\0');
    return SetBinaryData(id, bytes);
}

bool Clipboard::SetUnicodeText(const std::wstring& text) {
    CheckOpen();
    if (text.empty()) return false;
    return SetMemory(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

bool Clipboard::SetBitmap(UniqueBitmap& bitmap) {
    CheckOpen();
    if (!bitmap || !SetClipboardData(CF_BITMAP, bitmap.get())) return false;
    bitmap.release();  // the clipboard owns the bitmap now
    return true;
}

bool Clipboard::SetFileList(const std::vector<std::wstring>& files) {
    CheckOpen();
    std::wstring names;
    // Each path ends in a NUL and a further NUL ends the list: the paths C:\a and C:\b take 11
    // characters, so 22 bytes after the 20-byte header.
    for (const std::wstring& file : files) names.append(file).push_back(L'\0');
    names.push_back(L'\0');
    std::string block(sizeof(DROPFILES) + names.size() * sizeof(wchar_t), '\0');
    DROPFILES header = {};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    return SetMemory(CF_HDROP, block.data(), block.size());
}

}  // namespace pelmora
