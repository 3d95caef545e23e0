#pragma once
// Stages that the Word and the spreadsheet clean-up share: the same patterns on the same Office
// markup, written once so the two pipelines cannot drift apart.
#include <string>
#include <utility>

#include "activex/core/regex/reg_exp.h"

namespace pelmora {

struct PageParts {
    std::wstring head;
    std::wstring body;
};

// Every match of `pattern` taken out of `text`: the step the stages take most often.
inline std::wstring RemoveMatches(const std::wstring& text, const wchar_t* pattern) {
    return RegReplace(text, pattern, L"");
}
inline std::wstring RemoveMatches(std::wstring&& text, const wchar_t* pattern) {
    return RegReplace(std::move(text), pattern, L"");
}

// Head and body of the page from `from` on, split at the first "</head>"; without one both are
// the whole of it.
PageParts SplitAtHeadEnd(const std::wstring& page, size_t from = 0);

// The head's Office document blocks ("<!--[if gte mso 9]>...<![endif]-->").
std::wstring DropOfficeDocumentBlocks(const std::wstring& head);
// The body's conditional Office comments ("<!--[if mso]>...<![endif]-->").
std::wstring DropConditionalOfficeComments(const std::wstring& body);

enum class StyleTagForm {
    Bare,           // only "<style>" opens an element (Word and the WPS writer)
    WithAttributes  // "<style" and anything up to ">" on the same line (Excel's "<style id=...>")
};
// Every style element of the head, in order, joined by CR LF, tags included. Plain search, so a
// head of megabytes stays linear; the same matches as the lazy pattern <style...>[\s\S]+?</style>.
std::wstring GatherStyleElements(const std::wstring& head, StyleTagForm form);

// Smart-tag behaviour rules, and with `dropVml` the VML behaviour rules.
std::wstring DropBehaviourRules(std::wstring style, bool dropVml);
// The comment markers around the rules (the rules stay), simple comments, and at-rules with
// their blocks (page and font definitions).
std::wstring DropStyleComments(std::wstring style);
// "mso-" declarations with unquoted values.
std::wstring DropMsoDeclarations(std::wstring style);
// Empty rules go; each rule becomes one line "selector {declarations}"; blank lines and white
// space at both ends go.
std::wstring LayOutRules(std::wstring style);

// Pasted VML: shape types go; shapes go when the selection carries image tags, otherwise each
// becomes an image tag of its image data with its width and height.
std::wstring ReplacePastedShapes(std::wstring body);

// VML blocks go and the picture fallbacks that Office writes beside them are unwrapped.
std::wstring KeepPictureFallbacks(std::wstring body);
// The picture fallbacks go and the VML blocks stay.
std::wstring DropPictureFallbacks(std::wstring body);

// Formatted mode's attribute clean-up: "mso-" declarations of style attributes, emptied style
// attributes, "lang" and "v:shapes".
std::wstring DropOfficeAttributes(std::wstring body);

// Plain mode's attribute clean-up: "class", "style", "lang" and "v:shapes".
std::wstring DropPlainAttributes(std::wstring body);

// Every tag whose text after "<" does not begin with one of the "|"-separated words goes; its
// content stays.
std::wstring KeepOnlyTags(const std::wstring& body, const std::wstring& words);

// Runs of blanks inside tags shrink to one, and a blank before ">" goes.
std::wstring TightenTagBlanks(std::wstring body);

}  // namespace pelmora
