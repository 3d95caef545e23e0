#pragma once
// Reading a style sheet into one entry per selector: key = cleaned, lower-cased selector,
// item = the declarations of all its rules, in sheet order, joined by ";".
#include <functional>
#include <string>

#include "activex/core/collection/collection.h"

namespace pelmora {

// Every rule of `css` in order, as the ignore-case pattern `([a-zA-Z\.\#][^\{\}]*?)\{([^\}]+?)\}`
// finds them: a rule starts at the first letter, "." or "#" after the previous one (stray words
// before it, a comment say, become part of its first selector, which then selects nothing) and
// runs to the first "}" after its "{", holding a character at least. One pass: that pattern
// searches from every start to the end of a sheet whose last block is never closed.
void ForEachStyleRule(
    const std::wstring& css,
    const std::function<void(const std::wstring& selectors, const std::wstring& declarations)>& onRule);

// `css` may carry <style> tags. Double quotes in declarations become single quotes, so
// the declarations can stand inside a double-quoted attribute.
Collection ReadStyleRules(std::wstring css);

}  // namespace pelmora
