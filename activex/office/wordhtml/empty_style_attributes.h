#pragma once
// Style attributes left empty ("style=''") taken out of tags.
#include <string>

namespace pelmora {

// The first empty style attribute of each tag (quoted with ' or ", nothing but white space inside)
// removed, matched as the ignore-case pattern `(<\w+\s+[^>]*?)style=(['"])\s*?\2([^>]*?>)`
// replaced by `$1$3` matches, in one pass over the text. The white space before it stays; any
// attribute name that ends in "style" counts.
std::wstring RemoveEmptyStyleAttributes(std::wstring text);

}  // namespace pelmora
