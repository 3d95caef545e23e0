#pragma once
// Plain mode's attribute clean-up as one pass over the text.
#include <string>

namespace pelmora {

// "class", "style" (single- and double-quoted), "lang" and an image's "v:shapes" attributes taken
// out of tags, one of each kind per tag, matched as these ignore-case patterns replaced by `$1$2`
// one after the other would:
//   (<\w+?\s+?[^>]*?)class=\w*([^>]*?>)
//   (<\w+?\s+?[^>]*?)style='[^<>']*'([^>]*?>)
//   (<\w+?\s+?[^>]*?)style="[^<>"]*"([^>]*?>)
//   (<\w+?\s+?[^>]*?)lang=[\w\-]*([^>]*?>)
//   (<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>)
// Each pattern ends at the first ">" after its "<" and removes no ">", so the text splits into
// pieces that end at a ">", and each piece goes through the five removals on its own. The white
// space before "class", "style" and "lang" stays (the blank clean-up takes it later); only the
// first attribute of each kind counts, also where it is part of a longer word ("xlang=").
// Language values take hyphens as well: the codes carry one (EN-US), and a word-only value
// would leave "-US" in the tag.
std::wstring RemovePlainAttributes(const std::wstring& text);

}  // namespace pelmora
