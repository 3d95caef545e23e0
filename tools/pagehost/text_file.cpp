/*
 * Reads and writes whole text files, reporting failure as a Windows error code. Reading loads all
 * bytes first and then lets the byte order mark choose the decoding; bytes without a mark are
 * taken as UTF-8. Writing produces UTF-8 and adds no mark.
 */
#include "tools/pagehost/text_file.h"

#include <climits>
#include <string>

#include "tools/pagehost/text_codec.h"
#include "tools/pagehost/win_resources.h"

namespace pagehost {
namespace {

std::wstring DecodeText(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    return FromUtf8(bytes.data() + 3, bytes.size() - 3);
  if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
    // The two mark bytes are left out and the rest is paired, low byte first: FF FE 41 00 gives
    // one character, 0x0041. An odd last byte is dropped.
    std::wstring text((bytes.size() - 2) / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
      // Without the unsigned cast a byte of 0x80 or more could be sign-extended and spoil the
      // upper bits.
      const auto low = static_cast<unsigned char>(bytes[2 + 2 * i]);
      const auto high = static_cast<unsigned char>(bytes[3 + 2 * i]);
      text[i] = static_cast<wchar_t>(low | (high << 8));
    }
    return text;
  }
  return FromUtf8(bytes.data(), bytes.size());
}

}  // namespace

DWORD ReadTextFile(const std::wstring& path, std::wstring& text) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return GetLastError();
  LARGE_INTEGER size;
  // The error code is read before the handle's destructor closes the file.
  if (!GetFileSizeEx(file.Get(), &size)) return GetLastError();
  // A script string holds at most INT_MAX characters.
  if (size.QuadPart > INT_MAX) return ERROR_FILE_TOO_LARGE;
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  // ReadFile may deliver less than asked, so reading goes on from the bytes already held.
  while (done < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &read, nullptr))
      return GetLastError();
    if (read == 0) break;  // the file shrank while we read it
    done += read;
  }
  // Cuts off the zero filler left if the file ended early.
  bytes.resize(done);
  text = DecodeText(bytes);
  return ERROR_SUCCESS;
}

DWORD WriteTextFile(const std::wstring& path, const std::wstring& text) {
  const std::string bytes = ToUtf8(text);
  UniqueHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return GetLastError();
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
      return GetLastError();
    done += written;
  }
  return ERROR_SUCCESS;
}

}  // namespace pagehost
