#include "iconv_text_encoder.h"

#include <iconv.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "options.h"

namespace pelmora {
namespace {

// Page charset names to iconv names. The Chinese names mean the Windows code pages that
// browsers and the Windows converter use for them, which are supersets of the standards.
std::string IconvName(const std::wstring& charset) {
    const std::wstring name = ToLowerText(TrimSpaces(charset));
    struct Alias {
        const wchar_t* page;
        const char* iconv;
    } static const aliases[] = {
        {L"unicode", "UTF-16LE"}, {L"utf-16", "UTF-16LE"}, {L"ucs-2", "UTF-16LE"}, {L"unicodefffe", "UTF-16BE"},
        {L"gb2312", "CP936"},     {L"gbk", "CP936"},       {L"big5", "CP950"},
    };
    for (const Alias& alias : aliases)
        if (name == alias.page) return alias.iconv;
    std::string narrow;
    for (wchar_t c : name) {
        if (c < 0x21 || c > 0x7E) return {};  // not a character-set name
        narrow += static_cast<char>(c);
    }
    return narrow;
}

class Converter {
public:
    explicit Converter(const std::string& to) : cd_(iconv_open(to.c_str(), "WCHAR_T")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

bool IconvTextEncoder::Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                              std::wstring& error) const {
    bytes.clear();
    const std::string name = IconvName(charset);
    const Converter converter(name);
    if (name.empty() || !converter.ok()) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = text.size() * sizeof(wchar_t);
    std::string buffer(4096, '\0');
    while (true) {
        char* out = &buffer[0];
        size_t outLeft = buffer.size();
        const size_t result = iconv(converter.get(), inLeft ? &in : nullptr, &inLeft, &out, &outLeft);
        bytes.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<size_t>(-1)) {
            if (inLeft == 0) {
                // Flush any shift state; `in` null ends the conversion.
                out = &buffer[0];
                outLeft = buffer.size();
                iconv(converter.get(), nullptr, nullptr, &out, &outLeft);
                bytes.append(buffer.data(), buffer.size() - outLeft);
                return true;
            }
            continue;
        }
        if (errno == E2BIG) continue;
        const size_t position = text.size() - inLeft / sizeof(wchar_t);
        wchar_t code[16] = L"?";
        if (position < text.size()) std::swprintf(code, 16, L"U+%04X", static_cast<unsigned>(text[position]));
        error = L"character " + std::wstring(code) + L" at position " + std::to_wstring(position) +
                L" has no form in character set \"" + charset + L"\"";
        return false;
    }
}

}  // namespace pelmora
