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

}  // namespace pelmora
