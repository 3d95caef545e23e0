#include "activex/core/regex/match_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activex/core/regex/pattern_traits.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

// "\uXXXX": the literal as a pattern, whatever character it is.
std::wstring ScriptEscape(wchar_t c) {
    const wchar_t* digits = L"0123456789abcdef";
    std::wstring escape = L"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) escape += digits[(static_cast<uint32_t>(c) >> shift) & 0xF];
    return escape;
}

// Every character of the basic plane and a few beyond: the hand-written tests must take exactly
// what the engine's classes and literals take with case ignored.
std::vector<wchar_t> Characters() {
    std::vector<wchar_t> all;
    for (uint32_t c = 1; c <= 0xFFFF; ++c) all.push_back(static_cast<wchar_t>(c));
    if (sizeof(wchar_t) > 2)
        for (uint32_t c : {0x10000u, 0x1D400u, 0x1F600u, 0x10FFFFu}) all.push_back(static_cast<wchar_t>(c));
    return all;
}

TEST(MatchFoldingTest, ClassesAgreeWithTheEngine) {
    for (wchar_t c : Characters()) {
        const std::wstring one(1, c);
        ASSERT_EQ(IsPatternLetter(c), RegTest(L"^[a-zA-Z]$", one)) << "U+" << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(IsPatternLetterOrDigit(c), RegTest(L"^[a-zA-Z0-9]$", one))
            << "U+" << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(IsPatternSpace(c), RegTest(L"^\\s$", one)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(MatchFoldingTest, LiteralsAgreeWithTheEngine) {
    // Letters of the attribute names, letters with famous case quirks, and accented ones.
    for (wchar_t literal : {L'c', L'i', L'k', L's', L'S', L'y', L'\u00e9', L'\u00c9', L'\u00ff', L'\u03c3'}) {
        const std::wstring pattern = L"^" + ScriptEscape(literal) + L"$";
        for (wchar_t c : Characters())
            ASSERT_EQ(FoldForMatching(c) == FoldForMatching(literal), RegTest(pattern, std::wstring(1, c)))
                << "U+" << std::hex << static_cast<uint32_t>(c) << " against U+" << static_cast<uint32_t>(literal);
    }
}

// The scanners and the engine fold with one table; every entry of it, and every fold beyond it,
// is the platform's own answer.
TEST(MatchFoldingTest, FoldsAsThePlatformAndTheEngine) {
    const boost::regex_traits<wchar_t> platform;
    const regex_detail::PatternTraits engine;
    for (wchar_t c : Characters()) {
        ASSERT_EQ(FoldForMatching(c), platform.translate_nocase(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(engine.translate(c, true), platform.translate_nocase(c))
            << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

}  // namespace
}  // namespace pelmora
