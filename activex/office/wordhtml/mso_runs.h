#pragma once
// Runs of Office-only ("mso-") declarations taken out of a stretch of text (a rule block of a
// style sheet, a style attribute's value) the way a pattern repeated until nothing changes takes
// them: the first run of the stretch each time, where taking one out can join the text around it
// into a new declaration. Shared by the style sheet step and the style attribute step.
#include <functional>
#include <string>

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

enum class ValueForm {
    Quoted,   // `mso-[\w\-]+:"[^\}\n]+?";?` in a rule block
    Unquoted  // `mso-[\w\-]+:[^;END]+;?`, a value running to the next ";" or the stretch's end
};

// The "mso-" declarations of a text, read through searches that run ahead: ask at rising positions.
class MsoDeclarations {
public:
    MsoDeclarations(const FoldedText& t, ValueForm form);

    // The end of the declaration whose name starts at `at` ("mso-" before it) in a stretch that
    // ends at `end` (its "}" or closing quote), or npos.
    size_t AfterName(size_t at, size_t end);
    // The end of the value that starts at `at` (after the ":"), or npos.
    size_t AfterColon(size_t at, size_t end);
    // The end of the run whose first declaration ends at `first`: each declaration that follows
    // at once (after an optional ";") belongs to it, and so does that ";".
    size_t RunEnd(size_t first, size_t end);

private:
    const FoldedText& t_;
    ValueForm form_;
    NextWhere<std::function<bool(size_t)>> nameEnd_, semicolon_, quote_, lineFeed_;
};

// Appends [from, to) of the text to `out` without its runs; true when a run was taken out.
// `built` reads `out`.
bool AppendWithoutRuns(const FoldedText& t, size_t from, size_t to, ValueForm form, MsoDeclarations& declarations,
                       std::wstring& out, const FoldedText& built);

}  // namespace pelmora
