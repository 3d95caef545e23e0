/*
 * Collects form fields and lays them out as one multipart body. Build works in three passes: it
 * encodes every part, draws a boundary until none of the encoded bytes contain it, and then joins
 * the pieces. Both passes that can fail come before the result is touched.
 */
#include "activex/core/multipart/multipart_body.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <utility>

namespace pelmora {
namespace {

// Limits the search, so that a random source stuck on a colliding value ends in an error instead
// of an endless loop.
constexpr int kMaxBoundaryDraws = 64;

// Keeps only the low byte of each character, so it suits nothing but ASCII text such as a
// boundary.
std::string Ascii(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) out += static_cast<char>(c);
    return out;
}

bool Contains(const std::string& haystack, const std::string& needle) {
    if (haystack.size() < needle.size()) return false;
    return std::search(haystack.begin(), haystack.end(),
                       std::boyer_moore_horspool_searcher(needle.begin(), needle.end())) != haystack.end();
}

// `content` points either at a file's bytes in the part list or at this struct's own
// `encodedValue`. Copying or moving such an object would leave the second kind pointing at the old
// one.
struct EncodedPart {
    std::string head;  // header lines and the empty line, without the delimiter
    const std::string* content;
    std::string encodedValue;
};

}  // namespace

// The zero padding keeps the length fixed: the numbers 42 and 7 give "0004200007".
std::wstring MakeBoundary(RandomSource& random) {
    const unsigned first = random.Next() % 100000;
    const unsigned second = random.Next() % 100000;
    wchar_t numbers[32];
    std::swprintf(numbers, 32, L"%05u%05u", first, second);
    return std::wstring(27, L'-') + L"7d51" + numbers;
}

MultipartBody::MultipartBody(const TextEncoder& encoder) : encoder_(encoder) {}

void MultipartBody::SetCharset(const std::wstring& charset) { charset_ = charset; }

// Fields are only appended, so a repeated name gives a second field, and the body keeps the order
// of the calls.
void MultipartBody::AddForm(const std::wstring& name, const std::wstring& value) {
    Part part;
    part.name = name;
    part.value = value;
    parts_.push_back(std::move(part));
}

void MultipartBody::AddFile(const std::wstring& name, const std::wstring& fileName, std::string bytes) {
    Part part;
    part.name = name;
    part.fileName = fileName;
    part.isFile = true;
    part.bytes = std::move(bytes);
    parts_.push_back(std::move(part));
}

bool MultipartBody::Build(RandomSource& random, MultipartResult& result, std::wstring& error) const {
    const std::wstring headerCharset = IsUtf16CharsetName(charset_) ? L"utf-8" : charset_;
    std::wstring reason;
    // The message names the set the caller chose, even when the text that failed was a header name
    // going out as UTF-8.
    auto encode = [&](const std::wstring& charset, const std::wstring& text, std::string& out) {
        if (encoder_.Encode(charset, text, out, reason)) return true;
        error = L"cannot encode the upload request in character set \"" + charset_ + L"\": " + reason;
        return false;
    };

    // Sized once up front, because growing it later would break the pointers into its elements.
    std::vector<EncodedPart> encoded(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        EncodedPart& out = encoded[i];
        std::string name;
        if (!encode(headerCharset, part.name, name)) return false;
        out.head = "Content-Disposition: form-data; name=\"" + name + "\"";
        if (part.isFile) {
            std::string fileName;
            if (!encode(headerCharset, part.fileName, fileName)) return false;
            out.head += "; filename=\"" + fileName + "\"\r\nContent-Type: application/octet-stream";
            out.content = &part.bytes;
        } else {
            if (!encode(charset_, part.value, out.encodedValue)) return false;
            out.content = &out.encodedValue;
        }
        out.head += "\r\n\r\n";
    }

    std::wstring boundary;
    std::string boundaryBytes;
    for (int draw = 0;; ++draw) {
        if (draw == kMaxBoundaryDraws) {
            error = L"cannot find a multipart boundary that the upload data does not contain";
            return false;
        }
        boundary = MakeBoundary(random);
        boundaryBytes = Ascii(boundary);
        const bool collides = std::any_of(encoded.begin(), encoded.end(), [&](const EncodedPart& part) {
            return Contains(part.head, boundaryBytes) || Contains(*part.content, boundaryBytes);
        });
        if (!collides) break;
    }

    // A part needs 6 bytes besides its boundary, head and content: "--", the CRLF after the
    // boundary and the CRLF behind the content. The closing delimiter needs 6 too, so 8 leaves two
    // to spare.
    size_t size = boundaryBytes.size() + 8;
    for (const EncodedPart& part : encoded) size += boundaryBytes.size() + 6 + part.head.size() + part.content->size();
    // The body goes into the result's own buffer: a caller that posts body after body hands the
    // previous one back and so keeps the same memory instead of taking fresh pages every time.
    std::string body = std::move(result.body);
    body.clear();
    body.reserve(size);
    for (const EncodedPart& part : encoded) {
        // An empty body marks the first part, whose delimiter has no CRLF in front.
        if (!body.empty()) body += "\r\n";
        body += "--" + boundaryBytes + "\r\n";
        body += part.head;
        body += *part.content;
    }
    if (!body.empty()) body += "\r\n";
    body += "--" + boundaryBytes + "--\r\n";

    result.body = std::move(body);
    result.boundary = boundary;
    result.contentType = L"multipart/form-data; boundary=" + boundary;
    return true;
}

}  // namespace pelmora
