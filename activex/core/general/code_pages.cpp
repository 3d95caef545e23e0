#include "activex/core/general/code_pages.h"

#include <cwchar>
#include <iterator>

namespace pelmora {
namespace {

// Grouped by encoding, in the order of the encoding standard's list.
//
// Where the standard folds a name into a Windows set, three groups keep the code page of what
// the name says, as this library always did for "iso-8859-1", "us-ascii" and "ascii": the names
// of ISO 8859-1 go to 28591 and those of ISO 8859-9 to 28599 (the standard: windows-1252 and
// windows-1254), and the ASCII names to 20127. Characters outside the set then become "?"
// instead of bytes that a decoder of the named set reads as control characters.
// "euc-kr" and its group go to 949, a superset of EUC-KR and the code page that Windows' own
// charset names give "euc-kr" (51949 is missing on some systems, Wine among them). "euc-jp"
// keeps 20932, which the code-page functions convert on every system (51932 is missing under Wine).
const CharsetName kNames[] = {
    // UTF-8
    {L"unicode-1-1-utf-8", 65001},
    {L"unicode11utf8", 65001},
    {L"unicode20utf8", 65001},
    {L"utf-8", 65001},
    {L"utf8", 65001},
    {L"x-unicode20utf8", 65001},
    // IBM866
    {L"866", 866},
    {L"cp866", 866},
    {L"csibm866", 866},
    {L"ibm866", 866},
    // ISO-8859-2
    {L"csisolatin2", 28592},
    {L"iso-8859-2", 28592},
    {L"iso-ir-101", 28592},
    {L"iso8859-2", 28592},
    {L"iso88592", 28592},
    {L"iso_8859-2", 28592},
    {L"iso_8859-2:1987", 28592},
    {L"l2", 28592},
    {L"latin2", 28592},
    // ISO-8859-3
    {L"csisolatin3", 28593},
    {L"iso-8859-3", 28593},
    {L"iso-ir-109", 28593},
    {L"iso8859-3", 28593},
    {L"iso88593", 28593},
    {L"iso_8859-3", 28593},
    {L"iso_8859-3:1988", 28593},
    {L"l3", 28593},
    {L"latin3", 28593},
    // ISO-8859-4
    {L"csisolatin4", 28594},
    {L"iso-8859-4", 28594},
    {L"iso-ir-110", 28594},
    {L"iso8859-4", 28594},
    {L"iso88594", 28594},
    {L"iso_8859-4", 28594},
    {L"iso_8859-4:1988", 28594},
    {L"l4", 28594},
    {L"latin4", 28594},
    // ISO-8859-5
    {L"csisolatincyrillic", 28595},
    {L"cyrillic", 28595},
    {L"iso-8859-5", 28595},
    {L"iso-ir-144", 28595},
    {L"iso8859-5", 28595},
    {L"iso88595", 28595},
    {L"iso_8859-5", 28595},
    {L"iso_8859-5:1988", 28595},
    // ISO-8859-6
    {L"arabic", 28596},
    {L"asmo-708", 28596},
    {L"csiso88596e", 28596},
    {L"csiso88596i", 28596},
    {L"csisolatinarabic", 28596},
    {L"ecma-114", 28596},
    {L"iso-8859-6", 28596},
    {L"iso-8859-6-e", 28596},
    {L"iso-8859-6-i", 28596},
    {L"iso-ir-127", 28596},
    {L"iso8859-6", 28596},
    {L"iso88596", 28596},
    {L"iso_8859-6", 28596},
    {L"iso_8859-6:1987", 28596},
    // ISO-8859-7
    {L"csisolatingreek", 28597},
    {L"ecma-118", 28597},
    {L"elot_928", 28597},
    {L"greek", 28597},
    {L"greek8", 28597},
    {L"iso-8859-7", 28597},
    {L"iso-ir-126", 28597},
    {L"iso8859-7", 28597},
    {L"iso88597", 28597},
    {L"iso_8859-7", 28597},
    {L"iso_8859-7:1987", 28597},
    {L"sun_eu_greek", 28597},
    // ISO-8859-8
    {L"csiso88598e", 28598},
    {L"csisolatinhebrew", 28598},
    {L"hebrew", 28598},
    {L"iso-8859-8", 28598},
    {L"iso-8859-8-e", 28598},
    {L"iso-ir-138", 28598},
    {L"iso8859-8", 28598},
    {L"iso88598", 28598},
    {L"iso_8859-8", 28598},
    {L"iso_8859-8:1988", 28598},
    {L"visual", 28598},
    // ISO-8859-8-I
    {L"csiso88598i", 38598},
    {L"iso-8859-8-i", 38598},
    {L"logical", 38598},
    // ISO-8859-13
    {L"iso-8859-13", 28603},
    {L"iso8859-13", 28603},
    {L"iso885913", 28603},
    // ISO-8859-15
    {L"csisolatin9", 28605},
    {L"iso-8859-15", 28605},
    {L"iso8859-15", 28605},
    {L"iso885915", 28605},
    {L"iso_8859-15", 28605},
    {L"l9", 28605},
    // KOI8-R
    {L"cskoi8r", 20866},
    {L"koi", 20866},
    {L"koi8", 20866},
    {L"koi8-r", 20866},
    {L"koi8_r", 20866},
    // KOI8-U
    {L"koi8-ru", 21866},
    {L"koi8-u", 21866},
    // macintosh
    {L"csmacintosh", 10000},
    {L"mac", 10000},
    {L"macintosh", 10000},
    {L"x-mac-roman", 10000},
    // windows-874
    {L"dos-874", 874},
    {L"iso-8859-11", 874},
    {L"iso8859-11", 874},
    {L"iso885911", 874},
    {L"tis-620", 874},
    {L"windows-874", 874},
    // windows-1250, windows-1251
    {L"cp1250", 1250},
    {L"windows-1250", 1250},
    {L"x-cp1250", 1250},
    {L"cp1251", 1251},
    {L"windows-1251", 1251},
    {L"x-cp1251", 1251},
    // windows-1252, with ISO 8859-1 and ASCII kept apart
    {L"cp1252", 1252},
    {L"windows-1252", 1252},
    {L"x-cp1252", 1252},
    {L"cp819", 28591},
    {L"csisolatin1", 28591},
    {L"ibm819", 28591},
    {L"iso-8859-1", 28591},
    {L"iso-ir-100", 28591},
    {L"iso8859-1", 28591},
    {L"iso88591", 28591},
    {L"iso_8859-1", 28591},
    {L"iso_8859-1:1987", 28591},
    {L"l1", 28591},
    {L"latin1", 28591},
    {L"ansi_x3.4-1968", 20127},
    {L"ascii", 20127},
    {L"us-ascii", 20127},
    // windows-1253
    {L"cp1253", 1253},
    {L"windows-1253", 1253},
    {L"x-cp1253", 1253},
    // windows-1254, with ISO 8859-9 kept apart
    {L"cp1254", 1254},
    {L"windows-1254", 1254},
    {L"x-cp1254", 1254},
    {L"csisolatin5", 28599},
    {L"iso-8859-9", 28599},
    {L"iso-ir-148", 28599},
    {L"iso8859-9", 28599},
    {L"iso88599", 28599},
    {L"iso_8859-9", 28599},
    {L"iso_8859-9:1989", 28599},
    {L"l5", 28599},
    {L"latin5", 28599},
    // windows-1255 to windows-1258
    {L"cp1255", 1255},
    {L"windows-1255", 1255},
    {L"x-cp1255", 1255},
    {L"cp1256", 1256},
    {L"windows-1256", 1256},
    {L"x-cp1256", 1256},
    {L"cp1257", 1257},
    {L"windows-1257", 1257},
    {L"x-cp1257", 1257},
    {L"cp1258", 1258},
    {L"windows-1258", 1258},
    {L"x-cp1258", 1258},
    // x-mac-cyrillic
    {L"x-mac-cyrillic", 10017},
    {L"x-mac-ukrainian", 10017},
    // GBK
    {L"chinese", 936},
    {L"csgb2312", 936},
    {L"csiso58gb231280", 936},
    {L"gb2312", 936},
    {L"gb_2312", 936},
    {L"gb_2312-80", 936},
    {L"gbk", 936},
    {L"iso-ir-58", 936},
    {L"x-gbk", 936},
    // gb18030
    {L"gb18030", 54936},
    // Big5
    {L"big5", 950},
    {L"big5-hkscs", 950},
    {L"cn-big5", 950},
    {L"csbig5", 950},
    {L"x-x-big5", 950},
    // EUC-JP
    {L"cseucpkdfmtjapanese", 20932},
    {L"euc-jp", 20932},
    {L"x-euc-jp", 20932},
    // ISO-2022-JP
    {L"csiso2022jp", 50220},
    {L"iso-2022-jp", 50220},
    // Shift_JIS
    {L"csshiftjis", 932},
    {L"ms932", 932},
    {L"ms_kanji", 932},
    {L"shift-jis", 932},
    {L"shift_jis", 932},
    {L"sjis", 932},
    {L"windows-31j", 932},
    {L"x-sjis", 932},
    // EUC-KR
    {L"cseuckr", 949},
    {L"csksc56011987", 949},
    {L"euc-kr", 949},
    {L"iso-ir-149", 949},
    {L"korean", 949},
    {L"ks_c_5601-1987", 949},
    {L"ks_c_5601-1989", 949},
    {L"ksc5601", 949},
    {L"ksc_5601", 949},
    {L"windows-949", 949},
    // UTF-16BE, UTF-16LE
    {L"unicodefffe", 1201},
    {L"utf-16be", 1201},
    {L"csunicode", 1200},
    {L"iso-10646-ucs-2", 1200},
    {L"ucs-2", 1200},
    {L"unicode", 1200},
    {L"unicodefeff", 1200},
    {L"utf-16", 1200},
    {L"utf-16le", 1200},
};

struct StandIn {
    unsigned codePage;
    unsigned standIn;
};
const StandIn kStandIns[] = {
    {38598, 28598},  // ISO 8859-8 in logical order: the same characters on the same bytes
};

bool IsAsciiBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\f' || c == L'\r'; }

// The name as the table holds it: ASCII blanks trimmed, ASCII letters lower-cased.
std::wstring TableForm(const std::wstring& charset) {
    size_t first = 0, last = charset.size();
    while (first < last && IsAsciiBlank(charset[first])) ++first;
    while (last > first && IsAsciiBlank(charset[last - 1])) --last;
    std::wstring name = charset.substr(first, last - first);
    for (wchar_t& c : name)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return name;
}

}  // namespace

unsigned CodePageOfCharset(const std::wstring& charset) {
    const std::wstring name = TableForm(charset);
    for (const CharsetName& entry : kNames)
        if (name == entry.name) return entry.codePage;
    return 0;
}

bool IsUtf16CharsetName(const std::wstring& charset) {
    const unsigned codePage = CodePageOfCharset(charset);
    return codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian;
}

unsigned StandInCodePage(unsigned codePage) {
    for (const StandIn& entry : kStandIns)
        if (entry.codePage == codePage) return entry.standIn;
    return 0;
}

const CharsetName* CharsetNames(size_t& count) {
    count = std::size(kNames);
    return kNames;
}

}  // namespace pelmora
