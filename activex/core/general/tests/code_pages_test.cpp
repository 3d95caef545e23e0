/*
 * Checks the lookup from charset names to Windows code pages from two sides: a hand-picked list of
 * names with their expected pages, and a walk over the lookup's own table. The last test covers
 * two helpers, one that recognises UTF-16 names and one that gives a substitute for a code page.
 */
#include <gtest/gtest.h>

#include <set>

#include "activex/core/general/code_pages.h"

using namespace pelmora;

// An answer of 0 means that no code page was found. The long s (U+017F) must stay unknown: full
// Unicode case mapping would turn it into "S" and make the name match "shift_jis". A blank inside
// a name or a vertical tab after it also prevents a match.
TEST(CodePageOfCharset, NamesPagesGiveFindTheirCodePage) {
    struct Case {
        const wchar_t* name;
        unsigned codePage;
    } const cases[] = {
        // Names that failed every upload before the table held the whole standard list.
        {L"windows-1253", 1253},
        {L"shift_jis", 932},
        {L"sjis", 932},
        {L"Shift-JIS", 932},
        {L"windows-31j", 932},
        {L"ms932", 932},
        {L"x-sjis", 932},
        {L"euc-kr", 949},
        {L"korean", 949},
        {L"iso-8859-7", 28597},
        {L"greek", 28597},
        {L"x-gbk", 936},
        {L"windows-1256", 1256},
        {L"koi8-u", 21866},
        {L"ibm866", 866},
        {L"tis-620", 874},
        {L"x-mac-cyrillic", 10017},
        {L"iso-8859-8-i", 38598},
        {L"iso-2022-jp", 50220},
        {L"gb18030", 54936},
        // The names pages of this editor use, and what existing names always meant.
        {L"utf-8", 65001},
        {L"utf8", 65001},
        {L"unicode", 1200},
        {L"utf-16", 1200},
        {L"unicodefffe", 1201},
        {L"utf-16be", 1201},
        {L"gb2312", 936},
        {L"GB2312", 936},
        {L"gbk", 936},
        {L"big5", 950},
        {L"euc-jp", 20932},
        {L"ks_c_5601-1987", 949},
        {L"iso-8859-1", 28591},
        {L"latin1", 28591},
        {L"us-ascii", 20127},
        {L"ascii", 20127},
        {L"windows-1252", 1252},
        {L"iso-8859-9", 28599},
        {L"iso-8859-15", 28605},
        {L"koi8-r", 20866},
        // Case and blanks: ASCII letters only, the standard's blanks around the name only.
        {L" \tUTF-8\r\n\f", 65001},
        {L"\u017Fhift_jis", 0},
        {L"utf 8", 0},
        {L"utf-8\v", 0},
        // Unknown names, and labels of sets that Windows has no code page for.
        {L"", 0},
        {L"no-such-set", 0},
        {L"iso-8859-10", 0},
        {L"iso-8859-14", 0},
        {L"iso-8859-16", 0},
        {L"hz-gb-2312", 0},
        {L"iso-2022-kr", 0},
        {L"replacement", 0},
        {L"x-user-defined", 0},
    };
    // PrintToString escapes control characters, so the row with tab and form feed stays readable
    // when it fails.
    for (const Case& c : cases)
        EXPECT_EQ(CodePageOfCharset(c.name), c.codePage) << testing::PrintToString(std::wstring(c.name));
}

TEST(CodePageOfCharset, EveryNameOfTheTableIsFoundInCapitalsToo) {
    size_t count = 0;
    const CharsetName* names = CharsetNames(count);
    // ASSERT, not EXPECT: with a nearly empty table the loop below would pass without having
    // checked much.
    ASSERT_GT(count, 200u);
    std::set<std::wstring> seen;
    for (size_t i = 0; i < count; ++i) {
        const std::wstring name = names[i].name;
        // insert() answers false in its second part for a name already seen, which catches two
        // entries competing for one name.
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << testing::PrintToString(name);
        std::wstring capitals = name;
        for (wchar_t& c : capitals) {
            // Table names must be printable ASCII without blanks or capitals; the capitals are
            // then made here by plain arithmetic, without depending on a locale.
            EXPECT_TRUE(c > L' ' && c < 0x7F && !(c >= L'A' && c <= L'Z')) << testing::PrintToString(name);
            if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
        }
        // 0 is the answer for an unknown name, so an entry holding it could not be told from a
        // missing one.
        EXPECT_NE(names[i].codePage, 0u);
        EXPECT_EQ(CodePageOfCharset(capitals), names[i].codePage) << testing::PrintToString(capitals);
    }
}

TEST(CodePageOfCharset, Utf16NamesAndStandIns) {
    for (const wchar_t* name : {L"unicode", L"UTF-16LE", L"utf-16be", L"ucs-2", L"unicodeFFFE", L"csunicode"})
        EXPECT_TRUE(IsUtf16CharsetName(name)) << testing::PrintToString(std::wstring(name));
    for (const wchar_t* name : {L"utf-8", L"gb2312", L"", L"utf-32"})
        EXPECT_FALSE(IsUtf16CharsetName(name)) << testing::PrintToString(std::wstring(name));

    EXPECT_EQ(StandInCodePage(38598), 28598u);
    EXPECT_EQ(StandInCodePage(1252), 0u);
    EXPECT_EQ(StandInCodePage(50220), 0u);
}
