#pragma once
// Steps inside the blocks of a style sheet's rules, one pass each. A rule block is the text from
// a "{" to the first "}" after it; the patterns search it again from every "{" and, repeated
// until nothing changes, once per declaration, which costs the square of a long or unclosed
// block. Here each block is read once.
#include <string>

#include "activex/office/wordhtml/mso_runs.h"

namespace pelmora {

// Every run of "mso-" declarations taken out of the rule blocks, as the ignore-case pattern
// `(\{[^\}]*?)(DECLARATION)+([^}]*?\})` (DECLARATION as ValueForm says, "}" ending an unquoted
// value) replaced by `$1$3` removes them when repeated until a pass changes nothing: each pass
// takes the first run out of each block, and taking one out can join the text around it into a
// new one, which the next pass takes.
std::wstring RemoveMsoDeclarationRuns(const std::wstring& style, ValueForm form);

// The white space after the leading declarations of each block, as
// `\{((?:[\w\-]+:[^\};]+;)+)\s+([^\}]*?\})` replaced by `{$1$2` removes it when repeated until a
// pass changes nothing.
std::wstring RemoveBlanksAfterDeclarations(const std::wstring& style);

// The first "border:none" of each "td" rule block (white space before "td"), as
// `(\std\s*\{[^\}]*?)border\s*:\s*none([^\}]*?\})` replaced by `$1$2` removes it.
std::wstring RemoveCellBorderNone(const std::wstring& style);

}  // namespace pelmora
