#pragma once
// The older way of folding a style sheet into its HTML, kept beside MergeCssQuick (merge_css.h),
// which does the same job by other steps and is the one the converters use.
#include <string>

namespace pelmora {

// The rules are read as MergeCssQuick reads them, their double quotes kept. Then, in one walk
// over the HTML, each tag as far as its first ">":
//   1. The first "<" of it with a name of letters and white space after it, when the tag holds a
//      class attribute of word characters (unquoted or in matching quotes) after that name:
//      `<([a-zA-Z]+?)(?=\s)([^>]*)(\sclass\s*=\s*)(["']?)([\w]+)\4([^>]*?)>`. The last such
//      attribute is taken out, and the declarations of the keys "name.class" and then ".class"
//      (both lower-cased) are written into the tag's style (MergeStyleAttribute).
//   2. Every key without a "." (and without "<" or ">"), in table order, that stands after a "<"
//      of the tag followed by white space, case ignored (`<` + key + `(?=\s)[^>]*?>`): its
//      declarations are written into the style of the text from that "<" to the next ">".
// So a tag ends with the style: tag rule; class rule; tag-with-class rule; its own style; a tag
// without attributes takes no tag rule, and the class attributes go even when no rule is read.
//
// Each tag is rewritten once, from its own text (as if every occurrence of a tag's text were
// replaced at once): text a rewrite writes is never rewritten by another tag's step. Selectors
// and declarations are literal text, never pattern syntax. Time linear in the HTML and the
// sheet; per tag, its length for each rule of step 2 written into it. Throws no pattern error:
// nothing here gives the pattern engine a text to search but the sheet's <style> tags.
std::wstring MergeCss(const std::wstring& html, const std::wstring& css);

}  // namespace pelmora
