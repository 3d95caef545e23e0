// The keys and values that register a file type, and the input that could register another.
#include <gtest/gtest.h>

#include <functional>

#include "activex/core/registry/exe_association.h"

using namespace pelmora;

namespace {

// Sets only the fields an association must have, so the result is the smallest registration: no
// optional verb, and an icon index of -1 that adds no DefaultIcon.
ExeAssociation Viewer() {
    ExeAssociation association;
    association.exePath = L"C:\\Program Files\\Pelmora\\viewer.exe";
    association.className = L"Pelmora.Page";
    association.classDescription = L"Pelmora page";
    association.association = L"pmp";
    return association;
}

// Turns the outcome of a step into one comparable text: the refusal's description, or a marker
// that matches no description. Exceptions of another type pass through and fail the test.
std::wstring DescriptionOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const AssociationInputError& error) {
        return error.description();
    }
    return L"(accepted)";
}

}  // namespace

TEST(ExeAssociation, OpenVerbAloneWithItsStandardText) {
    // Vectors compare entry by entry, so the order is tested along with the content. With no
    // switch, a single space stands between the quoted program and "%1".
    const std::vector<ClassesEntry> expected{
        {L".pmp", L"Pelmora.Page"},
        {L"Pelmora.Page", L"Pelmora page"},
        {L"Pelmora.Page\\shell\\open", L"&Open"},
        {L"Pelmora.Page\\shell\\open\\command", L"\"C:\\Program Files\\Pelmora\\viewer.exe\" \"%1\""},
    };
    EXPECT_EQ(ExeAssociationEntries(Viewer()), expected);
}

TEST(ExeAssociation, EveryVerbWithItsSwitchAndTheIcon) {
    ExeAssociation association = Viewer();
    // The install verb comes out as "add" and before "new", although the struct lists supportNew
    // first.
    association.supportPrint = association.supportNew = association.supportInstall = true;
    association.defaultIconIndex = 0;
    const std::wstring program = L"\"C:\\Program Files\\Pelmora\\viewer.exe\"";
    // The icon's path carries no quotes, unlike the commands, and index 0 is the lowest that
    // yields an icon.
    const std::vector<ClassesEntry> expected{
        {L".pmp", L"Pelmora.Page"},
        {L"Pelmora.Page", L"Pelmora page"},
        {L"Pelmora.Page\\shell\\open", L"&Open"},
        {L"Pelmora.Page\\shell\\open\\command", program + L" \"%1\""},
        {L"Pelmora.Page\\shell\\print", L"&Print"},
        {L"Pelmora.Page\\shell\\print\\command", program + L" /p \"%1\""},
        {L"Pelmora.Page\\shell\\add", L"&Install pmp"},
        {L"Pelmora.Page\\shell\\add\\command", program + L" /a \"%1\""},
        {L"Pelmora.Page\\shell\\new", L"&New"},
        {L"Pelmora.Page\\shell\\new\\command", program + L" /n \"%1\""},
        {L"Pelmora.Page\\DefaultIcon", L"C:\\Program Files\\Pelmora\\viewer.exe,0"},
    };
    EXPECT_EQ(ExeAssociationEntries(association), expected);

    // A given text replaces the standard one whole, so the install text "Add" gets no extension
    // appended.
    association.openMenuText = L"\u6253\u5F00";
    association.printMenuText = L"Print &page";
    association.installMenuText = L"Add";
    association.newMenuText = L"Blank";
    association.defaultIconIndex = 12;
    const std::vector<ClassesEntry> given = ExeAssociationEntries(association);
    // Entries 0 and 1 are the extension and the class; each verb then takes two, so with all four
    // verbs the menu texts sit at 2, 4, 6 and 8 and the icon at 10.
    EXPECT_EQ(given[2].value, L"\u6253\u5F00");
    EXPECT_EQ(given[4].value, L"Print &page");
    EXPECT_EQ(given[6].value, L"Add");
    EXPECT_EQ(given[8].value, L"Blank");
    EXPECT_EQ(given[10].value, L"C:\\Program Files\\Pelmora\\viewer.exe,12");
}

TEST(ExeAssociation, InputThatWouldRegisterSomethingElseIsRefused) {
    // Each case spoils one field of a valid association, so a refusal can have no other cause. The
    // NUL cases pass a length, because a plain literal would end at the NUL: "C:\v.exe" is 8
    // characters, and the NUL and "x" make 10.
    const struct {
        const char* what;
        void (*spoil)(ExeAssociation&);
    } cases[] = {
        {"quote ending the program's quotes", [](ExeAssociation& a) { a.exePath = L"C:\\v.exe\" /evil \""; }},
        {"empty program", [](ExeAssociation& a) { a.exePath.clear(); }},
        {"NUL in the program", [](ExeAssociation& a) { a.exePath = std::wstring(L"C:\\v.exe\0x", 10); }},
        {"class reaching another class's command", [](ExeAssociation& a) { a.className = L"txtfile\\shell\\open"; }},
        {"empty class", [](ExeAssociation& a) { a.className.clear(); }},
        {"NUL cutting the class name short", [](ExeAssociation& a) { a.className = std::wstring(L"txtfile\0x", 9); }},
        {"extension with a sub-key", [](ExeAssociation& a) { a.association = L"pmp\\ShellNew"; }},
        {"empty extension", [](ExeAssociation& a) { a.association.clear(); }},
    };
    for (const auto& c : cases) {
        ExeAssociation association = Viewer();
        c.spoil(association);
        EXPECT_NE(DescriptionOf([&] { ExeAssociationEntries(association); }), L"(accepted)") << c.what;
    }
    ExeAssociation quoted = Viewer();
    quoted.exePath = L"C:\\a\"b.exe";
    EXPECT_EQ(DescriptionOf([&] { ExeAssociationEntries(quoted); }),
              L"Not a program path that a command can quote: 'C:\\a\"b.exe'");
}

TEST(ExeAssociation, AdditionalVerbsComeInTriples) {
    // Six items make two triples and so four entries. Commands are kept as given: the bare %1 of
    // the second gains no quotes.
    const std::vector<ClassesEntry> expected{
        {L"Pelmora.Page\\shell\\edit", L"&Edit"},
        {L"Pelmora.Page\\shell\\edit\\command", L"notepad.exe \"%1\""},
        {L"Pelmora.Page\\shell\\\u67E5\u770B", L"\u67E5\u770B"},
        {L"Pelmora.Page\\shell\\\u67E5\u770B\\command", L"viewer.exe /v %1"},
    };
    EXPECT_EQ(AdditionalVerbEntries(L"Pelmora.Page", {L"edit", L"&Edit", L"notepad.exe \"%1\"", L"\u67E5\u770B",
                                                      L"\u67E5\u770B", L"viewer.exe /v %1"}),
              expected);
    // Zero is a multiple of three, so an empty list gives no entries and no error.
    EXPECT_TRUE(AdditionalVerbEntries(L"Pelmora.Page", {}).empty());

    EXPECT_EQ(DescriptionOf([] {
                  AdditionalVerbEntries(L"Pelmora.Page", {L"edit", L"&Edit"});
              }),
              kAdditionalVerbListText);
    EXPECT_EQ(DescriptionOf([] {
                  AdditionalVerbEntries(L"Pelmora.Page", {L"..\\..\\open", L"x", L"y"});
              }),
              L"Not a key name for a verb: '..\\..\\open'");
    // The triple itself is valid, leaving the empty class name as the only reason to refuse.
    EXPECT_NE(DescriptionOf([] { AdditionalVerbEntries(L"", {L"edit", L"x", L"y"}); }), L"(accepted)");
}
