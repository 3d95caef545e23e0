#pragma once
// A multipart/form-data request body (RFC 7578): text fields, file fields and the closing
// delimiter, laid out as
//   "--" B CRLF headers CRLF content  (CRLF "--" B CRLF headers CRLF content)...  CRLF "--" B "--" CRLF
// Text field values go out in the chosen character set. Delimiters and header keywords are
// always ASCII; the names in the headers use the character set too, except for a UTF-16 set,
// where they go as UTF-8 so the headers stay parseable.
#include <string>
#include <vector>

#include "activex/core/multipart/random_source.h"
#include "activex/core/multipart/text_encoder.h"

namespace pelmora {

struct MultipartResult {
    std::string body;          // the request body bytes
    std::wstring boundary;     // B
    std::wstring contentType;  // "multipart/form-data; boundary=" B
};

class MultipartBody {
public:
    // `encoder` must outlive the object.
    explicit MultipartBody(const TextEncoder& encoder);

    // Character set of the text parts; "utf-8" unless set.
    void SetCharset(const std::wstring& charset);
    void AddForm(const std::wstring& name, const std::wstring& value);
    // `bytes` go out unchanged, with the content type application/octet-stream.
    void AddFile(const std::wstring& name, const std::wstring& fileName, std::string bytes);

    // Encodes the parts (a character the set cannot hold becomes "?"), draws a boundary from
    // `random` that occurs in no part (a new draw for every collision) and lays the body out.
    // False, with `error` set and `result` untouched, when the character set is unknown or cannot
    // be converted here: no partial body is ever produced. On success the body is written into
    // the buffer `result.body` already has, whatever it held.
    bool Build(RandomSource& random, MultipartResult& result, std::wstring& error) const;

private:
    struct Part {
        std::wstring name;
        std::wstring fileName;
        bool isFile = false;
        std::wstring value;  // text fields
        std::string bytes;   // file fields
    };

    const TextEncoder& encoder_;
    std::wstring charset_ = L"utf-8";
    std::vector<Part> parts_;
};

// "---------------------------7d51" and two random numbers of five digits: 41 characters.
std::wstring MakeBoundary(RandomSource& random);

}  // namespace pelmora
