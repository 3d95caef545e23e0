#pragma once
// The code page the system converts a character set with, for the Windows text encoder and decoder.
#include <string>

namespace pelmora {

// `codePage` (the charset table's, for `charset`) when the system converts it, else its stand-in
// when the system converts that; 0 with `error` saying so when it converts neither.
unsigned SystemCodePage(unsigned codePage, const std::wstring& charset, std::wstring& error);

}  // namespace pelmora
