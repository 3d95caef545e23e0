#pragma once
// Compiled patterns, shared through a small cache: the converters run the same few dozen
// patterns hundreds of times per document.
#include <memory>
#include <string>

#include "activex/core/regex/pattern_traits.h"

namespace pelmora::regex_detail {

struct CompiledPattern {
    PatternExpression expression;
    int groupCount = 0;  // capturing groups as the script engine counts them
};

// The compiled form of a script pattern (ignore-case, single-line). Throws RegExpError when
// the pattern is rejected.
std::shared_ptr<const CompiledPattern> CompilePattern(const std::wstring& pattern);

// Flags of every search: "^" and "$" only at the ends of the whole text.
constexpr boost::regex_constants::match_flag_type kMatchFlags = boost::regex_constants::match_single_line;

}  // namespace pelmora::regex_detail
