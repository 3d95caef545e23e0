#pragma once
// The access key of a caption: the character after a single "&" ("&&" shows one "&" and marks
// nothing), the way the caption is drawn with the key underlined.
#include <optional>
#include <string_view>

namespace pelmora {

// The first marked character, or nothing (no mark, or a "&" at the end).
std::optional<wchar_t> AccessKeyOf(std::wstring_view caption);

}  // namespace pelmora
