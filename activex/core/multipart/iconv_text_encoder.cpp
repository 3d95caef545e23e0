#include "activex/core/multipart/iconv_text_encoder.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace pelmora {
namespace {

// iconv's names for the code pages of the charset table. Each is the same character table as
// the Windows code page, so both encoders give the same bytes.
const char* IconvNameOfCodePage(unsigned codePage) {
    struct Name {
        unsigned codePage;
        const char* iconv;
    } static const names[] = {
        {65001, "UTF-8"},       {1200, "UTF-16LE"},      {1201, "UTF-16BE"},
        {866, "IBM866"},        {874, "CP874"},          {932, "CP932"},
        {936, "CP936"},         {949, "CP949"},          {950, "CP950"},
        {1250, "CP1250"},       {1251, "CP1251"},        {1252, "CP1252"},
        {1253, "CP1253"},       {1254, "CP1254"},        {1255, "CP1255"},
        {1256, "CP1256"},       {1257, "CP1257"},        {1258, "CP1258"},
        {10000, "MACINTOSH"},   {10017, "MAC-CYRILLIC"}, {20127, "ANSI_X3.4-1968"},
        {20866, "KOI8-R"},      {21866, "KOI8-U"},       {20932, "EUC-JP"},
        {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},
        {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
        {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},   {28599, "ISO-8859-9"},
        {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},  {38598, "ISO-8859-8"},
        {50220, "ISO-2022-JP"}, {54936, "GB18030"},
    };
    for (const Name& name : names)
        if (name.codePage == codePage) return name.iconv;
    return nullptr;
}

class Converter {
public:
    explicit Converter(const char* to) : cd_(to ? iconv_open(to, "WCHAR_T") : reinterpret_cast<iconv_t>(-1)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in` (or, with `in` null, writes the shift state back to the initial one),
    // appending to `bytes`; false on a character the set cannot hold (`in` then stands on it).
    bool Convert(const wchar_t*& in, size_t& wideLeft, std::string& bytes) {
        char buffer[4096];
        char* inBytes = const_cast<char*>(reinterpret_cast<const char*>(in));
        size_t inLeft = wideLeft * sizeof(wchar_t);
        for (;;) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(cd_, in ? &inBytes : nullptr, in ? &inLeft : nullptr, &out, &outLeft);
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
    iconv_t cd_;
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
