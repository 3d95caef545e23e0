#include "tools/pagehost_win/text_file.h"

#include <climits>
#include <string>

#include "common/win/owners.h"
#include "common/win/win_text.h"

namespace pelmora::pagehost {
namespace {

std::wstring DecodeText(const std::string& bytes) {
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Utf8ToWide(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring text((bytes.size() - 2) / 2, L'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            const auto low = static_cast<unsigned char>(bytes[2 + 2 * i]);
            const auto high = static_cast<unsigned char>(bytes[3 + 2 * i]);
            text[i] = static_cast<wchar_t>(low | (high << 8));
        }
        return text;
    }
    // Malformed sequences become U+FFFD rather than failing the whole text.
    return Utf8ToWide(bytes);
}

}  // namespace

DWORD ReadBinaryFile(const std::wstring& path, std::string& bytes) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    // The size of the file opened, not of what the path names by then (FileSizeOf): that is what
    // is read, and its failure has a code to report.
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return GetLastError();
    // A script string holds at most INT_MAX characters.
    if (size.QuadPart > INT_MAX) return ERROR_FILE_TOO_LARGE;
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr))
            return GetLastError();
        if (read == 0) break;  // the file shrank while we read it
        done += read;
    }
    bytes.resize(done);
    return ERROR_SUCCESS;
}

DWORD ReadTextFile(const std::wstring& path, std::wstring& text) {
    std::string bytes;
    const DWORD error = ReadBinaryFile(path, bytes);
    if (error != ERROR_SUCCESS) return error;
    text = DecodeText(bytes);
    return ERROR_SUCCESS;
}

DWORD WriteTextFile(const std::wstring& path, const std::wstring& text) {
    const std::string bytes = WideToUtf8(text);
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
            return GetLastError();
        done += written;
    }
    return ERROR_SUCCESS;
}

}  // namespace pelmora::pagehost
