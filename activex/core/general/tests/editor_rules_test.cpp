/*
 * Checks small decision functions of the editor, each called directly with plain values: language
 * choice, the local size limit, status text, the send address, the object-safety answers and the
 * order in which office suites are tried. Most tests are tables of input and expected answer, and
 * the output parameters are preset to marker values so that an untouched one can be recognised.
 */
#include <gtest/gtest.h>

#include "activex/core/general/editor_rules.h"

using namespace pelmora;

// Case is folded but blanks are not trimmed, so " zh-cn" counts as unknown and falls back to "en".
TEST(EditorRules, LanguageNormalising) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"ZH-TW", L"zh-tw"}, {L"zh-cn", L"zh-cn"}, {L"Zh-Cn", L"zh-cn"},
        {L"fr", L"en"},       {L"", L"en"},         {L" zh-cn", L"en"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormaliseLanguage(in), out) << in;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value beyond int32_t reports
// Overflow and leaves the limit alone.
TEST(EditorRules, LocalSizeRoundsHalvesToEvenAndIgnoresNonNumbers) {
    struct Case {
        const wchar_t* text;
        SizeWrite result;
        int32_t limit;
    } const cases[] = {
        {L"abc", SizeWrite::Unchanged, 77},
        {L"", SizeWrite::Unchanged, 77},
        {L"2.5", SizeWrite::Changed, 2},
        {L"3.5", SizeWrite::Changed, 4},
        {L"-1", SizeWrite::Changed, -1},
        {L" 100 ", SizeWrite::Changed, 100},
        {L"-2.5", SizeWrite::Changed, -2},
        {L"1e10", SizeWrite::Overflow, 77},
        {L"2147483647", SizeWrite::Changed, 2147483647},
        {L"2147483648", SizeWrite::Overflow, 77},
    };
    for (const Case& c : cases) {
        // 77 is reset for each row; finding it afterwards shows that the call did not write the
        // limit.
        int32_t limit = 77;
        EXPECT_EQ(ApplyLocalSize(c.text, limit), c.result) << c.text;
        EXPECT_EQ(limit, c.limit) << c.text;
    }
}

TEST(EditorRules, StatusAndSendUrl) {
    EXPECT_EQ(StatusText(L"", false), L"");
    EXPECT_EQ(StatusText(L"", true), L"ok");
    // A status that starts as an error text still reads "ok" here, although the flag is false.
    EXPECT_EQ(StatusText(L"InvalidFile:doc|docx|wps", false), L"ok");
    EXPECT_EQ(LocalSendUrl(L"up.asp?id=1"), L"up.asp?id=1&action=local&type=local");
}

// The interface ids are compared as exact text. In the answers, bit 1 stands for scripting and bit
// 2 for loading data, as in the COM IObjectSafety interface.
TEST(EditorRules, SafetyTable) {
    const SafetyFlags on{true, true};
    const SafetyFlags off{false, false};
    const wchar_t* dispatch = L"{00020400-0000-0000-C000-000000000046}";
    const wchar_t* dispatchEx = L"{A6EF9860-C720-11D0-9337-00A0C90DCAA9}";
    const wchar_t* propertyBag = L"{37D84F60-42CB-11CE-8135-00AA004BB851}";
    const wchar_t* stream = L"{00000109-0000-0000-C000-000000000046}";
    const wchar_t* unknown = L"{00000000-0000-0000-C000-000000000046}";

    uint32_t enabled = 99;
    EXPECT_EQ(QuerySafety(dispatch, on, enabled), SafetyAnswer::Ok);
    EXPECT_EQ(enabled, 1u);
    EXPECT_EQ(QuerySafety(dispatchEx, off, enabled), SafetyAnswer::Ok);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(QuerySafety(propertyBag, on, enabled), SafetyAnswer::Ok);
    EXPECT_EQ(enabled, 2u);
    // Set back to the marker, because the previous query left 2 in it.
    enabled = 99;
    EXPECT_EQ(QuerySafety(unknown, on, enabled), SafetyAnswer::NoInterface);
    EXPECT_EQ(enabled, 99u);
    // The same id as `dispatch` with a lower-case "c" is not recognised.
    EXPECT_EQ(QuerySafety(L"{00020400-0000-0000-c000-000000000046}", on, enabled), SafetyAnswer::NoInterface);

    // The rows agree with one rule: the enabled options, limited to the mask, must equal the
    // interface's own bit, and the matching flag must be on. For dispatch, mask 3 with options 1
    // leaves 1 and passes; mask 3 with options 3 leaves 3 and fails.
    struct Change {
        const wchar_t* iid;
        SafetyFlags flags;
        uint32_t mask, enabledOptions;
        SafetyAnswer answer;
    } const changes[] = {
        {dispatch, on, 1, 1, SafetyAnswer::Ok},       {dispatch, on, 3, 3, SafetyAnswer::Fail},
        {dispatch, on, 2, 2, SafetyAnswer::Fail},     {dispatch, on, 1, 0, SafetyAnswer::Fail},
        {dispatch, off, 1, 1, SafetyAnswer::Fail},    {dispatch, on, 3, 1, SafetyAnswer::Ok},
        {stream, on, 2, 2, SafetyAnswer::Ok},         {stream, on, 1, 1, SafetyAnswer::Fail},
        {propertyBag, off, 2, 2, SafetyAnswer::Fail}, {unknown, on, 1, 1, SafetyAnswer::NoInterface},
    };
    for (const Change& c : changes)
        EXPECT_EQ(ChangeSafety(c.iid, c.flags, c.mask, c.enabledOptions), c.answer)
            << c.iid << " " << c.mask << "/" << c.enabledOptions;
}

// Api "0" gives both suites, with "wps" first when the extension equals "et" in either case and
// "excel" first otherwise. The other api values shown name a single suite, whatever the extension.
TEST(SuiteOrder, ApiAndTheFilesKindChooseTheSuites) {
    using Suites = std::vector<std::wstring>;
    const struct {
        const wchar_t* api;
        const wchar_t* extension;
        Suites suites;
    } cases[] = {
        {L"1", L"et", {L"excel"}},           {L"", L"xls", {L"excel"}},         {L"3", L"et", {L"excel"}},
        {L"2", L"xlsx", {L"wps"}},           {L"0", L"et", {L"wps", L"excel"}}, {L"0", L"ET", {L"wps", L"excel"}},
        {L"0", L"xlsx", {L"excel", L"wps"}}, {L"0", L"", {L"excel", L"wps"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuiteOrder(c.api, c.extension, L"et", L"excel", L"wps"), c.suites)
            << std::wstring(c.api) << L"/" << c.extension;
    }
}
