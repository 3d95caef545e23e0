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

// What the reading does with the double quotes of the sheet.
enum class DoubleQuotes {
    MadeSingle,  // every one becomes a single quote first, so declarations can stand in a double-quoted attribute
    Kept,        // for a caller that turns those of the declarations it writes into single quotes itself
};

// `css` may carry <style> tags.
Collection ReadStyleRules(std::wstring css, DoubleQuotes quotes = DoubleQuotes::MadeSingle);

}  // namespace pelmora
