#pragma once
// Encoding detection and decoding of text files: byte-order marks and a structural UTF-8 test.
#include <cstdint>
#include <functional>
#include <string>

namespace pelmora {

// Encoding codes, in and out of the text reader.
enum TextEncoding : int32_t {
    kDetectEncoding = -1,
    kAnsi = 0,
    kUtf8WithMark = 1,
    kUtf8 = 2,
    kUtf16LE = 3,
    kUtf16BE = 4,
    kUtf32LE = 5,
    kUtf32BE = 6,
};

// `firstFour` holds the first four bytes little-endian (missing bytes 0). Sets `code`
// and answers how many mark bytes to skip.
int DetectByteOrderMark(uint32_t firstFour, int32_t& code);

// kUtf8 when the bytes are well-formed multi-byte UTF-8 structure, else kAnsi
// (also for pure 7-bit text and for a sequence cut off at the end).
int32_t DetectUtf8(const std::string& bytes);

// Multi-byte text to wide text in a code page (0 = the system ANSI code page, 65001 = UTF-8).
// Answers "" when nothing converts.
using CodePageDecoder = std::function<std::wstring(const std::string& bytes, unsigned codePage)>;

// Decodes a whole file's bytes. `code` is the caller's wish (-1 detect, 0..6); on detection
// it is replaced by the detected code. Invalid codes, empty files, UTF-32 and files holding
// only a mark give "".
std::wstring DecodeTextBytes(const std::string& bytes, int32_t& code, const CodePageDecoder& decode);

}  // namespace pelmora
