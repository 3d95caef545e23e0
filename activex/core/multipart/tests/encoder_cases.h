#pragma once
// Texts and the bytes that both text encoders (iconv natively, the code pages on Windows) must
// give for them: the same bytes on both sides, "?" for every character a set cannot hold.
#include <string>

namespace pelmora::testing_support {

struct EncoderCase {
    const wchar_t* charset;
    std::wstring text;
    std::string bytes;
};

inline const EncoderCase kEncoderCases[] = {
    // Characters every set holds.
    {L"utf-8", L"a\u4e2d", "a\xE4\xB8\xAD"},
    {L"UTF-8", L"", ""},
    {L"unicode", L"a\u4e2d", std::string("a\0\x2D\x4E", 4)},
    {L"utf-16be", L"a\u4e2d", std::string("\0a\x4E\x2D", 4)},
    {L"unicode", L"\U0001F600", std::string("\x3D\xD8\x00\xDE", 4)},
    {L"gb2312", L"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
    {L"x-gbk", L"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
    {L"big5", L"\u4e2d", "\xA4\xA4"},
    {L"iso-8859-1", L"\u00e9", "\xE9"},
    {L"windows-1253", L"\u0391\u03b8\u03ae\u03bd\u03b1", "\xC1\xE8\xDE\xED\xE1"},
    {L"iso-8859-7", L"\u0395\u03bb\u03bb\u03ac\u03b4\u03b1", "\xC5\xEB\xEB\xDC\xE4\xE1"},
    {L"shift_jis", L"\u65e5\u672c", "\x93\xFA\x96\x7B"},
    {L"sjis", L"\u65e5\u672c", "\x93\xFA\x96\x7B"},
    {L"euc-kr", L"\ud55c\uad6d", "\xC7\xD1\xB1\xB9"},
    {L"euc-jp", L"\u65e5", "\xC6\xFC"},
    {L"koi8-r", L"\u041c\u0438\u0440", "\xED\xC9\xD2"},
    {L"windows-874", L"\u0e01", "\xA1"},
    {L"iso-8859-8-i", L"\u05d0", "\xE0"},
    {L"windows-1253", L"\u20ac", "\x80"},
    // Characters a set cannot hold: one "?" each, no look-alike; the rest is kept.
    {L"windows-1253", L"\u03a9x\u4e2d\u00e9", "\xD9x??"},
    {L"iso-8859-1", L"a\u4e2db\u20ac", "a?b?"},
    {L"us-ascii", L"caf\u00e9", "caf?"},
    {L"gb2312", L"C:\\\u0e01.png", "C:\\?.png"},
    {L"shift_jis", L"a\u0e01\u65e5", "a?\x93\xFA"},
    {L"x-gbk", L"a\U0001F600b", "a?b"},
    // A lone surrogate is no character in any set.
    {L"utf-8", std::wstring(L"a") + wchar_t(0xD800) + L"b", "a?b"},
    {L"unicode", std::wstring(L"a") + wchar_t(0xDC00), std::string("a\0?\0", 4)},
};

}  // namespace pelmora::testing_support
