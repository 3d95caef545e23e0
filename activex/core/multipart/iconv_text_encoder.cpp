#include "activex/core/multipart/iconv_text_encoder.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "activex/core/multipart/iconv_code_pages.h"
#include "activex/core/multipart/iconv_descriptor.h"

namespace pelmora {
namespace {

class Converter {
public:
    explicit Converter(const char* to) : descriptor_(to, "WCHAR_T") {}
    bool ok() const { return descriptor_.ok(); }

    // Converts all of `in` (or, with `in` null, writes the shift state back to the initial one),
    // appending to `bytes`; false on a character the set cannot hold (`in` then stands on it).
    bool Convert(const wchar_t*& in, size_t& wideLeft, std::string& bytes) {
        char buffer[4096];
        char* inBytes = const_cast<char*>(reinterpret_cast<const char*>(in));
        size_t inLeft = wideLeft * sizeof(wchar_t);
        for (;;) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result =
                iconv(descriptor_.get(), in ? &inBytes : nullptr, in ? &inLeft : nullptr, &out, &outLeft);
            bytes.append(buffer, sizeof buffer - outLeft);
            if (in) {
                in = reinterpret_cast<const wchar_t*>(inBytes);
                wideLeft = inLeft / sizeof(wchar_t);
            }
            if (result != static_cast<size_t>(-1)) return true;
            if (errno != E2BIG) return false;
        }
    }

private:
    IconvDescriptor descriptor_;
};

}  // namespace

bool IconvTextEncoder::Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                              std::wstring& error) const {
    bytes.clear();
    const unsigned codePage = CodePageOfCharset(charset);
    Converter converter(IconvNameOfCodePage(codePage));
    if (codePage == 0 || !converter.ok()) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    const std::wstring clean = ReplaceLoneSurrogates(text);
    const wchar_t* in = clean.data();
    size_t left = clean.size();
    static const wchar_t kQuestionMark[] = L"?";
    while (!converter.Convert(in, left, bytes) && left > 0) {
        // A character without a form in the set: a "?" through the same converter, so that a
        // stateful set (ISO-2022-JP) switches back to ASCII for it.
        const wchar_t* mark = kQuestionMark;
        size_t markLeft = 1;
        converter.Convert(mark, markLeft, bytes);
        ++in;
        --left;
    }
    const wchar_t* end = nullptr;
    size_t none = 0;
    converter.Convert(end, none, bytes);  // back to the initial shift state
    return true;
}

}  // namespace pelmora
