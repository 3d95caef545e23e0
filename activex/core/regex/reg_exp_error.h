#pragma once
// The one error of the pattern functions.
#include <stdexcept>

namespace pelmora {

// Raised for a pattern the engine rejects, a group number beyond the pattern's groups,
// or a match that exceeds the engine's limits.
class RegExpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of a match the engine gave up on (its complexity or memory limits): a tag and words
// of ours, whatever the engine said, since it reaches the page as a failed call's description.
inline constexpr char kMatchBeyondLimitsText[] =
    "RegExp:match failed, the text needs more work than the pattern engine allows";

}  // namespace pelmora
