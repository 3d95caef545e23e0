#pragma once
// How the upload control normalises what the page writes into its properties. Each function
// changes the stored value only when the text is acceptable; otherwise the value stays.
#include <cstdint>
#include <string>

#include "activex/core/general/editor_rules.h"

namespace pelmora {

// BlockSize in KB: a number, rounded to a whole (halves to even) and times 1024 in 32-bit range,
// becomes the block length in bytes. A result outside the 32-bit range is Overflow; text that is
// not a number, and a size of 0 or less (no block could carry a byte), leave the value unchanged.
SizeWrite ApplyBlockSizeKb(const std::wstring& text, int64_t& blockBytes);

// AllowExt: lower-cased, split at "|", each piece trimmed; empty pieces and pieces with anything
// but a-z and 0-9 are dropped; the rest joined by "|". False (value kept) when nothing is left.
bool ApplyAllowedExtensions(const std::wstring& text, std::wstring& list);

// FileType: lower-cased; taken when "|" value "|" occurs in "|file|media|flash|image|".
bool ApplyFileType(const std::wstring& text, std::wstring& fileType);

// Lang, compared with case: "zh-cn" and "zh-tw" stay, every other text is "en".
std::wstring NormaliseControlLanguage(const std::wstring& text);

// MultiFile: "0" is false, every other text true.
bool ParseMultiFile(const std::wstring& text);

}  // namespace pelmora
