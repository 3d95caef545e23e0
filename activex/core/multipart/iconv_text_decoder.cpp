#include "activex/core/multipart/iconv_text_decoder.h"

#include <iconv.h>

#include <cerrno>

#include "activex/core/multipart/iconv_code_pages.h"
#include "activex/core/multipart/iconv_descriptor.h"

namespace pelmora {
namespace {

class Converter {
public:
    explicit Converter(const char* from) : descriptor_("WCHAR_T", from) {}
    bool ok() const { return descriptor_.ok(); }

    // Converts from `in` on, appending to `text`; false on a sequence that is invalid or cut
    // short (`in` then stands on its first byte).
    bool Convert(const char*& in, size_t& left, std::wstring& text) {
        wchar_t buffer[1024];
        char* inBytes = const_cast<char*>(in);
        for (;;) {
            char* out = reinterpret_cast<char*>(buffer);
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(descriptor_.get(), &inBytes, &left, &out, &outLeft);
            text.append(buffer, (sizeof buffer - outLeft) / sizeof(wchar_t));
            in = inBytes;
            if (result != static_cast<size_t>(-1)) return true;
            if (errno != E2BIG) return false;
        }
    }

private:
    IconvDescriptor descriptor_;
};

}  // namespace

bool IconvTextDecoder::Decode(const std::wstring& charset, const std::string& bytes, std::wstring& text,
                              std::wstring& error) const {
    text.clear();
    const unsigned codePage = CodePageOfCharset(charset);
    Converter converter(IconvNameOfCodePage(codePage));
    if (codePage == 0 || !converter.ok()) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    const std::string clean = WithoutByteOrderMark(codePage, bytes);
    const char* in = clean.data();
    size_t left = clean.size();
    while (!converter.Convert(in, left, text) && left > 0) {
        // Not a character of the set: one replacement character, and on after the byte.
        text.push_back(L'\uFFFD');
        ++in;
        --left;
    }
    return true;
}

}  // namespace pelmora
