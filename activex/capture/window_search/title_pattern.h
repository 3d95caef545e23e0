#pragma once
// Whole-text patterns for window titles and class names, case-sensitive: "?" any one character,
// "*" any run (also none), "#" one decimal digit, "[abc]" or "[a-z]" one character of the list,
// "[!abc]" one character not in it; anything else matches itself. A "[" without its "]" matches
// itself.
#include <string>

namespace pelmora {

bool MatchesTitlePattern(const std::wstring& text, const std::wstring& pattern);

}  // namespace pelmora
