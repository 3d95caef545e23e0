// The registered library, created by ProgID and called by member name as the page does.
#include <gtest/gtest.h>

#include <objsafe.h>

#include "pelmora_version.h"
#include "tests/support/dispatch_client.h"

using namespace pelmora::testing;

namespace {

// The apartment is declared before the editor, so it is constructed first and destroyed last: the
// editor's interface pointer is released while the apartment still exists. Each test gets a
// fixture, and so an object, of its own.
class RegisteredPelmora5 : public ::testing::Test {
protected:
    ComApartment apartment;
    DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
};

}  // namespace

TEST_F(RegisteredPelmora5, MembersHaveTheirDispatchIds) {
    // Stops the test here when the object could not be made, so one clear message replaces a
    // failure per member.
    ASSERT_TRUE(editor) << "Corvane.Pelmora5 is not registered";
    // A client that binds early stores these numbers and does not ask by name, so renumbering a
    // member breaks it even where lookup by name still works.
    const std::pair<const wchar_t*, DISPID> members[] = {
        {L"Test", 0x6003000C},
        {L"GetExcelWorkSheetName", 0x6003000D},
        {L"ImportExcelSheet", 0x6003000F},
        {L"PasteExcel", 0x60030011},
        {L"ImportWord", 0x60030012},
        {L"ImportPPT", 0x60030014},
        {L"PasteWord", 0x60030015},
        {L"PasteImage", 0x60030016},
        {L"PasteFileList", 0x60030017},
        {L"Capture", 0x60030018},
        {L"LocalUpload", 0x6003001A},
        {L"GetClipboardFlag", 0x6003001B},
        {L"QuickFormat", 0x6003001C},
        {L"GetFlashHeader", 0x6003001D},
        {L"DialogOpen", 0x60030020},
        {L"DialogSave", 0x60030021},
        {L"IsPrinterExist", 0x60030022},
        {L"Version", 0x6803000B},
        {L"Style", 0x6803000A},
        {L"Body", 0x68030009},
        {L"OriginalFiles", 0x68030008},
        {L"SavedFiles", 0x68030007},
        {L"Status", 0x68030006},
        {L"Error", 0x68030005},
        {L"SendUrl", 0x68030004},
        {L"Lang", 0x68030003},
        {L"Charset", 0x68030002},
        {L"LocalSize", 0x68030001},
        {L"LocalExt", 0x68030000},
    };
    for (const auto& [name, id] : members) EXPECT_EQ(editor.IdOf(name), id) << name;
    EXPECT_EQ(editor.IdOf(L"test"), 0x6003000C) << "names are looked up without case, as script does";
    // A name that is not a member must answer DISPID_UNKNOWN, not the id of some other member.
    EXPECT_EQ(editor.IdOf(L"NoSuchMember"), DISPID_UNKNOWN);
}

TEST_F(RegisteredPelmora5, NewObjectAnswersItsStartValues) {
    ASSERT_TRUE(editor);
    // The empty wide literal joins the macro's text at compile time and makes the whole literal
    // wide, so the macro must expand to a string literal.
    EXPECT_EQ(editor.GetText(L"Version"), L"" PELMORA_VERSION_TEXT);
    CallResult test = editor.Call(L"Test");
    ASSERT_EQ(test.code, S_OK);
    EXPECT_EQ(test.value.Text(), L"Pelmora");
    // Results that are still empty because no import or paste has run on this object. SendUrl and
    // Lang are not in the list because reading them fails.
    for (const wchar_t* empty : {L"Status", L"Error", L"Style", L"Body", L"OriginalFiles", L"SavedFiles"})
        EXPECT_EQ(editor.GetText(empty), L"") << empty;
}

// Checks only that the refused direction fails, not with which code, so a different error code
// would still pass.
TEST_F(RegisteredPelmora5, ReadOnlyAndWriteOnlyPropertiesStaySo) {
    ASSERT_TRUE(editor);
    EXPECT_TRUE(FAILED(editor.Put(L"Version", L"1.0").code));
    EXPECT_TRUE(FAILED(editor.Put(L"Status", L"ok").code));
    EXPECT_TRUE(FAILED(editor.Get(L"SendUrl").code));
    EXPECT_TRUE(FAILED(editor.Get(L"Lang").code));
    // Text that is no number is accepted without an error, while 99999999999 is above 2147483647,
    // the largest 32-bit signed value, and must be refused.
    EXPECT_EQ(editor.Put(L"LocalSize", L"abc").code, S_OK);
    CallResult overflow = editor.Put(L"LocalSize", L"99999999999");
    EXPECT_TRUE(FAILED(overflow.code));
}

TEST_F(RegisteredPelmora5, ReportsScriptSafety) {
    ASSERT_TRUE(editor);
    Microsoft::WRL::ComPtr<IObjectSafety> safety;
    ASSERT_EQ(editor.get()->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(safety.GetAddressOf())), S_OK);
    DWORD supported = 0, enabled = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    // The bits are those of objsafe.h: 1 is INTERFACESAFE_FOR_UNTRUSTED_CALLER and 2 is
    // INTERFACESAFE_FOR_UNTRUSTED_DATA. 3 therefore reports both as supported, and the 1 below
    // reports only the caller bit as enabled.
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 1u);
    // The first 1 is the mask of options to change and the second their new values, so this asks
    // for the caller bit that is already on.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), S_OK);
}
