#include "activex/core/regex/match_folding.h"

#include <array>

#include <boost/regex.hpp>

#include "activex/core/regex/pattern_characters.h"

namespace pelmora {
namespace {

// The traits the compiled patterns use (boost::wregex), so the folding is theirs.
const boost::wregex::traits_type& EngineTraits() {
    static const boost::wregex::traits_type traits;
    return traits;
}

// HTML is mostly Latin: those characters come from a table instead of a call into the locale.
struct LatinTable {
    std::array<wchar_t, 256> folded{};
    LatinTable() {
        for (size_t c = 0; c < folded.size(); ++c) folded[c] = EngineTraits().translate(static_cast<wchar_t>(c), true);
    }
};

}  // namespace

const std::array<wchar_t, 256>& LatinFoldTable() {
    static const LatinTable latin;
    return latin.folded;
}

wchar_t FoldBeyondLatin(wchar_t c) { return EngineTraits().translate(c, true); }

// The whole list; IsPatternSpace answers ASCII itself (the tests hold both to the engine).
bool IsPatternSpaceBeyondAscii(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    for (const auto& range : regex_detail::kScriptSpaceRanges)
        if (code >= range.first && code <= range.second) return true;
    return false;
}

}  // namespace pelmora
