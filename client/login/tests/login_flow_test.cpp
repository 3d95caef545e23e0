// What config.ini's value and the user's input lead to: open, or the entry mode with a notice.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/login/login_flow.h"

namespace pelmora::traydesk {
namespace {

StoredLogin Stored(std::optional<std::wstring> address) { return {true, std::move(address)}; }

TEST(PlanOpen, StoredAddressOpensOrLeadsToTheEntryMode) {
    struct Case {
        const char* name;
        StoredLogin stored;
        bool open;
        std::optional<std::wstring> entryText;
        Notice notice;
    };
    const Case cases[] = {
        {"first start", {false, std::nullopt}, false, std::nullopt, Notice::kNone},
        {"no file but a value is never read", {false, L"http://crm.example.com/"}, false, std::nullopt, Notice::kNone},
        {"good", Stored(L"http://crm.example.com/login?a=1"), true, std::nullopt, Notice::kNone},
        {"secure", Stored(L"https://crm.example.com/"), true, std::nullopt, Notice::kNone},
        {"no key", Stored(std::nullopt), false, std::wstring(kMissingAddressText), Notice::kStartWithHttp},
        {"empty value", Stored(L""), false, std::wstring(), Notice::kWriteCorrectAddress},
        {"script", Stored(L"javascript:alert(1)"), false, std::wstring(L"javascript:alert(1)"), Notice::kStartWithHttp},
        {"blank", Stored(L"http://crm.example.com/a b"), false, std::wstring(L"http://crm.example.com/a b"),
         Notice::kWriteCorrectAddress},
        {"quote", Stored(L"http://crm.example.com/\"x"), false, std::wstring(L"http://crm.example.com/\"x"),
         Notice::kWriteCorrectAddress},
        {"scheme only", Stored(L"http://"), false, std::wstring(L"http://"), Notice::kWriteCorrectAddress},
    };
    for (const Case& c : cases) {
        const OpenPlan plan = PlanOpen(c.stored);
        EXPECT_EQ(plan.open, c.open) << c.name;
        EXPECT_EQ(plan.address, c.open ? *c.stored.address : std::wstring()) << c.name;
        EXPECT_EQ(plan.entryText, c.entryText) << c.name;
        EXPECT_EQ(plan.notice, c.notice) << c.name;
    }
}

TEST(EntryTextFor, StoredTextWhenThereIsAFile) {
    EXPECT_EQ(EntryTextFor({false, std::nullopt}), std::nullopt);
    EXPECT_EQ(EntryTextFor(Stored(std::nullopt)), std::wstring(kMissingAddressText));
    EXPECT_EQ(EntryTextFor(Stored(L"http://crm.example.com/")), std::wstring(L"http://crm.example.com/"));
    EXPECT_EQ(EntryTextFor(Stored(L"")), std::wstring());
}

TEST(PlanSubmit, OnlyCheckedAddressesAreSaved) {
    struct Case {
        const wchar_t* typed;
        bool save;
        Notice notice;
    };
    const Case cases[] = {
        {L"http://crm.example.com/login", true, Notice::kNone},
        {L"https://crm.example.com/login", true, Notice::kNone},
        {L"", false, Notice::kWriteCorrectAddress},
        {L"http://", false, Notice::kWriteCorrectAddress},
        {L"crm.example.com", false, Notice::kStartWithHttp},
        {L"javascript:alert(1)", false, Notice::kStartWithHttp},
        {L"http://crm.example.com/a b", false, Notice::kWriteCorrectAddress},
    };
    for (const Case& c : cases) {
        const SubmitPlan plan = PlanSubmit(c.typed);
        EXPECT_EQ(plan.save, c.save) << c.typed;
        EXPECT_EQ(plan.notice, c.notice) << c.typed;
    }
}

// What the user types into the entry box next replaces the selection: never the scheme of an
// address, all of any other text.
TEST(EntrySelectionFor, TypingKeepsTheScheme) {
    const struct {
        const wchar_t* text;
        std::size_t start, end;
    } cases[] = {{L"http://", 7, 7},
                 {L"HTTPS://", 8, 8},
                 {L"http://crm.example.com/login", 7, 28},
                 {L"https://crm.example.com", 8, 23},
                 {kMissingAddressText, 0, 7},
                 {L"crm.example.com", 0, 15},
                 {L"", 0, 0},
                 {L"http:/", 0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "text of " << std::wstring_view(c.text).size() << " characters");
        const EntrySelection selection = EntrySelectionFor(c.text);
        EXPECT_EQ(selection.start, c.start);
        EXPECT_EQ(selection.end, c.end);
    }
}

}  // namespace
}  // namespace pelmora::traydesk
