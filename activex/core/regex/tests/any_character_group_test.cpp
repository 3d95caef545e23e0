// Groups that match any one character ("([^a]|a)" and its kin) are rewritten as a class so
// that repeating them costs no backtracking memory: which groups qualify, and that the rewrite
// changes no match and no captured group.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "activex/core/regex/any_character_group.h"
#include "activex/core/regex/reg_exp.h"

using namespace pelmora;

TEST(AnyCharacterGroup, OnlyExactComplementsQualify) {
    struct Case {
        const wchar_t* pattern;
        size_t length;  // of the group at the start; 0: not an any-character group
        bool capturing;
    } const cases[] = {
        {L"([^a]|a)*?", 8, true},
        {L"(?:[^a]|a)+", 10, false},
        {L"(a|[^a])", 8, true},
        {L"([^<]|<|x)", 10, true},  // a further single character changes nothing
        {L"([^a-z]|[a-z])", 14, true},
        {L"([^\\n]|\\n)", 10, true},
        {L"([^\\s]|\\s)", 10, true},
        {L"(\\s|\\S)", 7, true},
        {L"(\\W|\\w)", 7, true},
        {L"([\\s\\S])", 8, true},
        {L"([^]|x)", 7, true},
        {L"([^\\u0041]|\\u0041)", 18, true},
        {L"(.|\\n)", 0, false},   // "." leaves out \r, \u2028, \u2029
        {L"([^.]|.)", 0, false},  // the dot means two things here
        {L"([^ab]|a)", 0, false},
        {L"([^a]|A)", 0, false},  // a complement through case folding only
        {L"([^^a]|[^a])", 0, false},
        {L"(\\s|\\s)", 0, false},
        {L"(\\d|\\W)", 0, false},
        {L"([^a]|a+)", 0, false},
        {L"([^a]|aa)", 0, false},
        {L"([^a]|a|)", 0, false},
        {L"([^a]|a|(b))", 0, false},
        {L"([^\\b]|\\b)", 0, false},  // backspace in the class, a word boundary outside
        {L"([^\\1]|\\1)", 0, false},
        {L"([^\\c]|\\c)", 0, false},  // a lone \c is two characters outside a class
        {L"(?=[^a]|a)", 0, false},
        {L"(?![^a]|a)", 0, false},
        {L"([^a]|a", 0, false},
        {L"([^a|a)", 0, false},
        {L"()", 0, false},
    };
    for (const Case& c : cases) {
        const auto group = regex_detail::FindAnyCharacterGroup(c.pattern, 0);
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern)));
        EXPECT_EQ(group.length, c.length);
        if (c.length) {
            EXPECT_EQ(group.capturing, c.capturing);
        }
    }
}

// Every match and group of "x(G)Q(y|$)" equals that of the same group with an alternative
// that never matches ("(?!)"), which keeps it out of the rewrite: the engine's own reading.
TEST(AnyCharacterGroup, RewriteKeepsEveryMatchAndGroup) {
    const wchar_t* const bodies[] = {L"[^a]|a", L"a|[^a]",   L"\\S|\\s",      L"[\\s\\S]",
                                     L"[^]",    L"[^<]|<|x", L"[^a-c]|[a-c]", L"[^\\n]|\\n"};
    const wchar_t* const quantifiers[] = {L"",      L"?",    L"??",    L"*",      L"*?",    L"+",      L"+?",
                                          L"{2}",   L"{2}?", L"{0,2}", L"{0,2}?", L"{2,3}", L"{2,3}?", L"{1,}",
                                          L"{1,}?", L"{0,}", L"{3,}?", L"{0}",    L"{1}",   L"{0,1}",  L"{1,1}"};
    const wchar_t* const texts[] = {
        L"", L"x", L"xy", L"xay", L"xAaYy", L"x\r\n\u2028y", L"xxyy", L"xa<b>y</b>yz", L"xyxy", L"x<a\ny>"};
    for (const wchar_t* body : bodies)
        for (const wchar_t* q : quantifiers)
            for (const bool capturing : {true, false}) {
                const std::wstring open = capturing ? L"(" : L"(?:";
                const std::wstring pattern = L"x" + open + body + L")" + q + L"(y|$)";
                const std::wstring reference = L"x" + open + body + L"|(?!))" + q + L"(y|$)";
                for (const wchar_t* text : texts) {
                    SCOPED_TRACE(testing::PrintToString(pattern) + " on " + testing::PrintToString(std::wstring(text)));
                    const auto ours = RegExecute(text, pattern);
                    const auto expected = RegExecute(text, reference);
                    ASSERT_EQ(ours.size(), expected.size());
                    for (size_t m = 0; m < ours.size(); ++m) {
                        EXPECT_EQ(ours[m].position, expected[m].position);
                        EXPECT_EQ(ours[m].value, expected[m].value);
                        EXPECT_EQ(ours[m].groups, expected[m].groups);
                    }
                    EXPECT_EQ(RegReplace(text, pattern, L"[$&|$1]"), RegReplace(text, reference, L"[$&|$1]"));
                }
            }
}

TEST(AnyCharacterGroup, QuantifiersThatAreNotRewrittenStayAsTheyWere) {
    // Counts beyond the rewrite, a count range the wrong way round and a quantifier on a
    // quantifier keep their former reading.
    EXPECT_EQ(RegSubMatch(L"<abc>", L"<([^a]|a){2,200000}?>", 0), L"c");
    EXPECT_THROW(RegTest(L"([^a]|a){3,2}", L"abc"), RegExpError);
    EXPECT_THROW(RegTest(L"([^a]|a){2,1}", L"abc"), RegExpError);
    EXPECT_EQ(RegSubMatch(L"x2{", L"x([^a]|a){", 0), L"2");  // a brace that is no quantifier
}

// The claim the rewrite rests on: with the engine's case folding, each alternation the
// rewrite accepts matches every single character there is.
TEST(AnyCharacterGroup, AcceptedAlternationsMatchEveryCharacter) {
    std::wstring every;
    constexpr unsigned kLast = std::numeric_limits<wchar_t>::max() > 0x10FFFF ? 0x10FFFF : 0xFFFF;
    for (unsigned c = 0; c <= 0xFFFF; ++c) every += static_cast<wchar_t>(c);
    if (kLast > 0xFFFF)
        every += {static_cast<wchar_t>(0x10000), static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(kLast)};
    // Top-level alternations are never rewritten: the engine's own reading, one character a match.
    for (const wchar_t* alternation : {L"[^a]|a", L"[^A]|A", L"[^k]|k", L"[^s]|s", L"[^i]|i", L"[^a-z]|[a-z]",
                                       L"[^<]|<", L"[^\\n]|\\n", L"\\s|\\S", L"\\d|\\D", L"\\w|\\W"})
        EXPECT_EQ(RegReplace(every, alternation, L""), L"") << testing::PrintToString(std::wstring(alternation));
}
