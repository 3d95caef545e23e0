#pragma once
// URL encoding of a text's bytes in the page's character set, as the upload handler expects
// names in the query: letters and digits stay, a space becomes "+", every other byte becomes
// "%" and two upper-case hexadecimal digits ("-", "_", "." and "~" included).
#include <string>

#include "activex/core/multipart/text_encoder.h"

namespace pelmora {

// The encoded form of `bytes`.
std::wstring UrlEncodeBytes(const std::string& bytes);

// The encoded form of `text` in `charset` (converted without a byte-order mark; a character the
// set cannot hold becomes "?", encoded %3F). False, with `error` set, when the set is unknown.
bool UrlEncode(const TextEncoder& encoder, const std::wstring& charset, const std::wstring& text, std::wstring& encoded,
               std::wstring& error);

}  // namespace pelmora
