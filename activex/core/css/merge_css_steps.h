#pragma once
// The style-sheet inliner as a chain of whole-text pattern passes: attributes normalised,
// then one pass per rule, then the styles of each tag merged and the class attributes removed.
// It is the definition MergeCssQuick's one-pass form must match byte for byte: the tests and
// the fuzz target compare the two. MergeCssQuick also hands it the rare sheets whose inserted
// text could move where a tag ends (see rule_plan.h). It takes time in proportion to
// rules x text, so nothing else should call it.
#include <string>

namespace pelmora {

// Same contract and result as MergeCssQuick (merge_css.h).
std::wstring MergeCssStepByStep(std::wstring html, std::wstring css);

}  // namespace pelmora
