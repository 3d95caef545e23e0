#pragma once
// Tags cut from the text unless they begin with one of a few words, in one pass.
#include <string>

namespace pelmora {

// Every tag whose text after "<" does not begin with one of the "|"-separated plain words (no
// pattern characters) goes, its content stays: matched as the ignore-case pattern
// `<(?!(WORDS))[^>]*?>` removed would. A tag ends at the first ">" after its "<", so a "<"
// inside a kept tag can start a tag that goes ("<p title='<b>'>" leaves "<p title=''>").
std::wstring RemoveTagsNotStartingWith(const std::wstring& text, const std::wstring& words);

}  // namespace pelmora
