#include "activex/core/regex/pattern_case_fold.h"

#include "activex/core/regex/compiled_pattern.h"

namespace pelmora {

namespace {
// The traits of a compiled pattern, so the fold is the one the engine applies when matching
// (on Windows the system's case mapping, elsewhere the C++ locale's).
const regex_detail::PatternExpression& FoldingExpression() {
    static const auto compiled = regex_detail::CompilePattern(L"a");
    return compiled->expression;
}
}  // namespace

PatternCaseFold::PatternCaseFold() {
    for (uint32_t c = 0; c < kAsciiEnd; ++c) ascii_[c] = FoldOther(static_cast<wchar_t>(c));
}

wchar_t PatternCaseFold::FoldOther(wchar_t c) { return FoldingExpression().get_traits().translate(c, true); }

}  // namespace pelmora
