#pragma once
// The upload handler's answer to one block: status 200 and a plain file name in the page's
// character set. Line breaks anywhere are removed and spaces at both ends trimmed; an answer
// that is then empty or holds "<" (an error page, not a name) is refused.
#include <optional>
#include <string>

#include "activex/core/multipart/text_decoder.h"

namespace pelmora {

// The saved name that the answer carries, or nothing when the answer is refused. `body` is the
// reply's bytes, nothing when the reply had no byte body. A character set that cannot be decoded
// gives no name, as an empty answer does.
std::optional<std::wstring> AcceptedSavedName(const TextDecoder& decoder, const std::wstring& charset, int status,
                                              const std::optional<std::string>& body);

}  // namespace pelmora
