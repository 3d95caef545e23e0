#pragma once
// White space inside tags tidied in one pass.
#include <string>

namespace pelmora {

// Runs of two or more white space characters inside tags become one blank, and a white space
// character before a tag's ">" goes: matched as the ignore-case pattern
// `(<\w[^>]*?)\s\s+([^>]*?>)` replaced by `$1 $2` until the text no longer changes, and then
// `(<\w[^>]*?)\s>` replaced by `$1>`. A tag reaches from "<" and a word character to the first
// ">"; runs start at the earliest two characters after the "<", and a single white space
// character other than the last keeps its kind (a lone line end stays a line end).
std::wstring TightenBlanksInTags(const std::wstring& text);

}  // namespace pelmora
