#include "code_page_encoder.h"

#include <windows.h>

#include "options.h"

namespace pelmora {

unsigned CodePageOfCharset(const std::wstring& charset) {
    const std::wstring name = ToLowerText(TrimSpaces(charset));
    struct Entry {
        const wchar_t* name;
        unsigned codePage;
    } static const table[] = {
        {L"utf-8", 65001},       {L"utf8", 65001},         {L"unicode", 1200},      {L"utf-16", 1200},
        {L"utf-16le", 1200},     {L"ucs-2", 1200},         {L"unicodefffe", 1201},  {L"utf-16be", 1201},
        {L"gb2312", 936},        {L"gbk", 936},            {L"gb18030", 54936},     {L"big5", 950},
        {L"shift_jis", 932},     {L"euc-jp", 20932},       {L"euc-kr", 51949},      {L"ks_c_5601-1987", 949},
        {L"iso-8859-1", 28591},  {L"iso-8859-2", 28592},   {L"iso-8859-5", 28595},  {L"iso-8859-15", 28605},
        {L"windows-1250", 1250}, {L"windows-1251", 1251},  {L"windows-1252", 1252}, {L"koi8-r", 20866},
        {L"us-ascii", 20127},    {L"ascii", 20127},
    };
    for (const Entry& entry : table)
        if (name == entry.name) return entry.codePage;
    return 0;
}

bool CodePageTextEncoder::Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                                 std::wstring& error) const {
    bytes.clear();
    const unsigned codePage = CodePageOfCharset(charset);
    if (codePage == 0) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    if (codePage == 1200 || codePage == 1201) {
        for (const wchar_t c : text) {
            const char low = static_cast<char>(c & 0xFF), high = static_cast<char>((c >> 8) & 0xFF);
            bytes.push_back(codePage == 1200 ? low : high);
            bytes.push_back(codePage == 1200 ? high : low);
        }
        return true;
    }
    if (text.empty()) return true;
    // Code pages that refuse the default-character check (UTF-8, GB18030) fail on invalid
    // input instead; the others must report a character they had to replace.
    const bool strictFlags = codePage == 65001 || codePage == 54936;
    const DWORD flags = strictFlags ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr,
                                           strictFlags ? nullptr : &usedDefault);
    if (needed <= 0 || usedDefault) {
        error = L"the text cannot be written in the character set \"" + charset + L"\"";
        return false;
    }
    bytes.resize(static_cast<size_t>(needed));
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), needed, nullptr, nullptr);
    return true;
}

}  // namespace pelmora
