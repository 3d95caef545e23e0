/*
 * Keeps one address under a fixed section and key of an INI file, using the Windows profile calls.
 * Reading tells a missing file, a missing key and an empty value apart. Saving first prepares the
 * file's encoding, then writes the value, and at last reads it back to compare. That order
 * matters, because the profile calls keep the encoding they find in the file. Failed steps of a
 * save throw.
 */
#include "client/shell_win/login_store.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora::traydesk {
namespace {

const wchar_t kSection[] = L"crm";
const wchar_t kKey[] = L"url";
// Far beyond any address that passes the checks: a longer value is read this far and refused.
const DWORD kLongestRead = 1 << 16;

// A profile value (or, with no key, the section's key list), read whole: the buffer grows until
// the value fits.
std::wstring ReadProfileText(const std::wstring& path, const wchar_t* key) {
    std::vector<wchar_t> buffer(512);
    for (;;) {
        const auto size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetPrivateProfileStringW(kSection, key, L"", buffer.data(), size, path.c_str());
        // A cut value fills all but its NUL, while a cut key list ends in two NULs. A value of
        // exactly 511 characters in a buffer of 512 looks cut too, so it is read once more with
        // 1024.
        const DWORD fullAt = key ? size - 1 : size - 2;  // what a cut answer reports
        if (length < fullAt || size >= kLongestRead) return std::wstring(buffer.data(), length);
        buffer.resize(buffer.size() * 2);
    }
}

// Separates an empty value from an absent key, which both read as an empty string.
bool HasUrlKey(const std::wstring& path) {
    const std::wstring keys = ReadProfileText(path, nullptr);  // names separated by NULs
    for (std::size_t start = 0; start < keys.size();) {
        const std::size_t end = keys.find(L'\0', start);
        const std::wstring name = keys.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // Case is ignored because the profile calls ignore it in key names: a file with URL=
        // counts as having the key.
        if (CompareStringOrdinal(name.c_str(), -1, kKey, -1, TRUE) == CSTR_EQUAL) return true;
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return false;
}

bool IsAscii(const std::wstring& text) {
    for (wchar_t c : text)
        if (c > 0x7F) return false;
    return true;
}

std::string ReadFileBytes(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ThrowLastErrorIf(!file, L"Open config.ini");
    LARGE_INTEGER size = {};
    ThrowLastErrorIf(!GetFileSizeEx(file.get(), &size), L"Size of config.ini");
    // The limit of 16 MiB also keeps the size within the DWORD that ReadFile takes.
    if (size.QuadPart > (1 << 24)) ThrowWithDescription(E_FAIL, L"config.ini is too large");
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    ThrowLastErrorIf(!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr),
                     L"Read config.ini");
    // Fewer bytes may arrive than the size promised, if the file shrank in between; the zero
    // filling is dropped.
    bytes.resize(read);
    return bytes;
}

// The disposition decides about an existing file: CREATE_NEW fails on it, CREATE_ALWAYS empties
// it. Sharing is 0, so nobody else can open the file while it is half written.
void WriteNewFile(const std::wstring& path, const std::wstring& text, DWORD disposition) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    ThrowLastErrorIf(!file, L"Create config.ini");
    std::wstring content = L"\xFEFF" + text;  // the byte-order mark tells the profile calls to keep UTF-16
    DWORD written = 0;
    const auto size = static_cast<DWORD>(content.size() * sizeof(wchar_t));
    ThrowLastErrorIf(!WriteFile(file.get(), content.data(), size, &written, nullptr) || written != size,
                     L"Write config.ini");
}

// These two bytes are the little-endian form of the mark that WriteNewFile puts first, so a
// converted file is not converted again.
bool IsUtf16File(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// Rewrites a single-byte config.ini (UTF-8 with its mark, else the ANSI code page) in UTF-16 with
// the same text, through a new file that replaces the old one at once.
void ConvertToUtf16(const std::wstring& path) {
    const std::string bytes = ReadFileBytes(path);
    if (IsUtf16File(bytes)) return;
    const bool utf8 = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::wstring text = utf8 ? Utf8ToWide(bytes.substr(3)) : MultiByteToWide(bytes, CP_ACP);
    // Bytes beyond the mark that give no text count as a failed conversion. Throwing here, before
    // anything is written, leaves the old file as it was.
    if (text.empty() && bytes.size() > (utf8 ? 3u : 0u)) ThrowWithDescription(E_FAIL, L"config.ini could not be read");
    // The new file lies in the same directory, so the move is a rename within one volume. A
    // leftover from an interrupted save is overwritten.
    const std::wstring converted = path + L".new";
    WriteNewFile(converted, text, CREATE_ALWAYS);
    ThrowLastErrorIf(!MoveFileExW(converted.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING), L"Replace config.ini");
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring ConfigPathBesideProgram() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        ThrowLastErrorIf(length == 0, L"GetModuleFileName");
        // A cut name reports the full buffer size, so only a smaller length proves that the path
        // is whole.
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            return path.substr(0, path.rfind(L'\\')) + L"\\config.ini";
        }
        buffer.resize(buffer.size() * 2);  // a long path: the name was cut
    }
}

StoredLogin LoginStore::Read() const {
    StoredLogin stored;
    stored.filePresent = IsFile(path_);
    if (!stored.filePresent) return stored;
    std::wstring address = ReadProfileText(path_, kKey);
    // The key list is needed only for an empty value; any text already proves that the key exists.
    if (!address.empty() || HasUrlKey(path_)) stored.address = std::move(address);
    return stored;
}

void LoginStore::Save(const std::wstring& address) const {
    if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // A new file starts with just the UTF-16 mark, so it can hold any address without
        // conversion.
        WriteNewFile(path_, L"", CREATE_NEW);
    } else if (!IsAscii(address) && IsFile(path_)) {
        ConvertToUtf16(path_);
    }
    ThrowLastErrorIf(!WritePrivateProfileStringW(kSection, kKey, address.c_str(), path_.c_str()),
                     L"WritePrivateProfileString");
    // A successful write does not prove that the text is kept: profile reads strip enclosing
    // quotes, so an address in quotes comes back different and throws.
    if (Read().address != address) ThrowWithDescription(E_FAIL, L"config.ini did not keep the address: " + path_);
}

}  // namespace pelmora::traydesk
