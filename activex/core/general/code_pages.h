#pragma once
// Character-set names as pages give them, and the Windows code page that each one stands for.
// The one table of names in the library: the upload's text encoders (Windows and native) and
// any other lookup of a code page by name go through it.
//
// The names are the labels of the web's encoding standard whose encoding has a Windows code
// page, plus the names that pages of this editor have always used. Labels of encodings that
// Windows has no code page for (ISO-8859-10, -14, -16, the "replacement" group, x-user-defined)
// are unknown names here.
#include <cstddef>
#include <string>

namespace pelmora {

constexpr unsigned kCodePageUtf16LittleEndian = 1200;
constexpr unsigned kCodePageUtf16BigEndian = 1201;
constexpr unsigned kCodePageUtf8 = 65001;

struct CharsetName {
    const wchar_t* name;  // lower-case
    unsigned codePage;
};

// The code page of a character-set name, or 0 when the name is unknown. ASCII letters compare
// without case and ASCII blanks (space, tab, CR, LF, FF) around the name are ignored.
unsigned CodePageOfCharset(const std::wstring& charset);

// True for the names of UTF-16 (code pages 1200 and 1201): sets in which ASCII text is not ASCII.
bool IsUtf16CharsetName(const std::wstring& charset);

// A code page with the same bytes for every character, for a system that lacks `codePage`
// (Wine has no 38598, the logical-order twin of 28598); 0 when there is none.
unsigned StandInCodePage(unsigned codePage);

// Every known name, for checks over the whole table.
const CharsetName* CharsetNames(size_t& count);

}  // namespace pelmora
