/*
 * Converts between UTF-16 strings and UTF-8 bytes, and turns Windows error codes into readable
 * text. Both conversions call the system twice, first to measure the result and then to fill a
 * buffer of that size.
 */
#include "tools/pagehost/text_codec.h"

#include <climits>
#include <cstdio>

namespace pagehost {

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  // Text beyond INT_MAX characters cannot come from a script string.
  const int length = static_cast<int>(text.size());
  // The length is passed explicitly, so embedded nulls are converted and no terminator is counted
  // in the size.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

std::wstring FromUtf8(const char* bytes, size_t size) {
  if (size == 0 || size > INT_MAX) return std::wstring();
  const int length = static_cast<int>(size);
  // Malformed sequences become U+FFFD rather than failing the whole text.
  const int count = MultiByteToWideChar(CP_UTF8, 0, bytes, length, nullptr, 0);
  std::wstring text(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes, length, text.data(), count);
  return text;
}

std::wstring DescribeError(DWORD code) {
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast; LocalFree
  // must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
  // given.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message;
  if (length != 0 && buffer) {
    message.assign(buffer, length);
    LocalFree(buffer);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
      message.pop_back();
  }
  wchar_t code_text[16];
  swprintf(code_text, 16, L"0x%08lX", static_cast<unsigned long>(code));
  // Code 2 ends in "(0x00000002)"; a code without system text becomes "error 0x" and its eight
  // digits.
  return message.empty() ? std::wstring(L"error ") + code_text : message + L" (" + code_text + L")";
}

}  // namespace pagehost
