#include "activex/core/regex/match_folding.h"

#include "activex/core/regex/pattern_characters.h"
#include "activex/core/regex/pattern_traits.h"

namespace pelmora {
namespace {

// The traits the compiled patterns use, so the folding and its Latin table are theirs.
const regex_detail::PatternTraits& EngineTraits() {
    static const regex_detail::PatternTraits traits;
    return traits;
}

}  // namespace

const std::array<wchar_t, 256>& LatinFoldTable() { return EngineTraits().LatinFold(); }

wchar_t FoldBeyondLatin(wchar_t c) { return EngineTraits().translate_nocase(c); }

// The whole list; IsPatternSpace answers ASCII itself (the tests hold both to the engine).
bool IsPatternSpaceBeyondAscii(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    for (const auto& range : regex_detail::kScriptSpaceRanges)
        if (code >= range.first && code <= range.second) return true;
    return false;
}

}  // namespace pelmora
