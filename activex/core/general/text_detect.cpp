/*
 * Finds out how a text file's bytes are encoded and turns them into wide text. A byte-order mark
 * is looked for first; without one, the structure of the bytes decides between UTF-8 and ANSI. The
 * caller's own choice of encoding overrides the finding. UTF-16 is put together here, while ANSI
 * and UTF-8 go to the decoder passed in.
 */
#include "activex/core/general/text_detect.h"

#include "activex/core/general/code_pages.h"

namespace pelmora {

// The four-byte marks come first because the UTF-32LE mark FF FE 00 00 begins with the UTF-16LE
// mark FF FE; tested the other way round, it would be taken for UTF-16.
int DetectByteOrderMark(uint32_t firstFour, int32_t& code) {
    if (firstFour == 0x0000FEFFu) return code = kUtf32LE, 4;
    if (firstFour == 0xFFFE0000u) return code = kUtf32BE, 4;
    if ((firstFour & 0xFFFFu) == 0xFEFFu) return code = kUtf16LE, 2;
    if ((firstFour & 0xFFFFu) == 0xFFFEu) return code = kUtf16BE, 2;
    if ((firstFour & 0xFFFFFFu) == 0xBFBBEFu) return code = kUtf8WithMark, 3;
    code = kAnsi;
    return 0;
}

int32_t DetectUtf8(const std::string& bytes) {
    int pending = 0;
    bool allSevenBit = true;
    for (const char signedByte : bytes) {
        const unsigned byte = static_cast<unsigned char>(signedByte);
        if (byte >= 0x80) allSevenBit = false;
        if (pending > 0) {
            // Within a sequence each byte must lie in 0x80 to 0xBF.
            if (byte < 0x80 || byte > 0xBF) return kAnsi;
            --pending;
            continue;
        }
        if (byte < 0x80) continue;
        int leadingOnes = 0;
        // The leading one bits give the sequence length: 0xE4 is 11100100, so three bytes, two of
        // them still pending.
        for (unsigned mask = 0x80; mask != 0 && (byte & mask); mask >>= 1) ++leadingOnes;
        // A single leading one marks a continuation byte, which cannot start a sequence.
        if (leadingOnes == 1) return kAnsi;
        pending = leadingOnes - 1;
    }
    if (pending > 0 || allSevenBit) return kAnsi;
    return kUtf8;
}

namespace {

// `offset` must not exceed the size, or the unsigned subtraction wraps. Surrogates are copied as
// separate units.
std::wstring DecodeUtf16(const std::string& bytes, size_t offset, bool bigEndian) {
    const size_t count = bytes.size() - offset;
    std::wstring text;
    text.reserve((count + 1) / 2);
    for (size_t i = offset; i < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]);
        if (i + 1 == bytes.size()) {
            // An odd last byte: little-endian keeps it as a low half, big-endian drops it.
            if (!bigEndian) text.push_back(static_cast<wchar_t>(first));
            break;
        }
        const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
        text.push_back(static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    return text;
}

}  // namespace

std::wstring DecodeTextBytes(const std::string& bytes, int32_t& code, const CodePageDecoder& decode) {
    if (code < kDetectEncoding || code > kUtf32BE) return L"";
    uint32_t firstFour = 0;
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i)
        firstFour |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    int32_t detected = kAnsi;
    size_t skip = static_cast<size_t>(DetectByteOrderMark(firstFour, detected));
    if (detected == kAnsi) {
        // Returns before `code` is written, so an empty file keeps the caller's wish.
        if (bytes.empty()) return L"";
        detected = DetectUtf8(bytes);
    }
    // When the wish equals the finding, neither branch applies and the mark is still skipped.
    int32_t effective = detected;
    if (code == kDetectEncoding)
        code = detected;
    else if (code != detected)
        effective = code, skip = 0;  // the caller's encoding wins; the mark is then text
    if (skip >= bytes.size()) return L"";
    switch (effective) {
        case kAnsi:
            return decode(bytes.substr(skip), 0);
        case kUtf8WithMark:
        case kUtf8:
            return decode(bytes.substr(skip), kCodePageUtf8);
        case kUtf16LE:
            return DecodeUtf16(bytes, skip, false);
        case kUtf16BE:
            return DecodeUtf16(bytes, skip, true);
        // UTF-32 is recognised but not decoded; `code` still reports it after detection.
        default:
            return L"";
    }
}

}  // namespace pelmora
