// The editor object in process: property rules, per-thread state, work folder, script safety.
#include <gtest/gtest.h>

#include <objsafe.h>

#include <dispex.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "activex/core/general_win/com_errors.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/tests/in_process_editor.h"
#include "tests/doubles/page_site/page_site_double.h"
#include "tests/support/dispatch_client.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// Not in the cross compiler's uuid library.
const IID kIidDispatchEx = {0xA6EF9860, 0xC720, 0x11D0, {0x93, 0x37, 0x00, 0xA0, 0xC9, 0x0D, 0xCA, 0xA9}};

// The apartment is a member, so it is built before a test body runs and destroyed after TearDown:
// it outlives every Editor declared in a body, and their COM pointers are released while it still
// exists.
class EditorObjectTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion leaves the body early, so an injected fault cannot stay set
    // and fail the next test.
    void TearDown() override { SetInjectedFaultForTesting(nullptr); }
    ComApartment apartment;
};

}  // namespace

TEST_F(EditorObjectTest, PropertyWritesFollowTheirRules) {
    Editor editor;
    struct Case {
        const wchar_t* property;
        const wchar_t* value;
        std::function<std::wstring(Editor&)> read;
        const wchar_t* expected;
    };
    // The language belongs to the thread, not to the object, so this reader ignores its argument
    // while the four below read the editor's own state.
    auto language = [](Editor&) { return CurrentThreadState().language; };
    auto size = [](Editor& e) { return std::to_wstring(e.state().sizeLimitKb); };
    auto sendUrl = [](Editor& e) { return e.state().sendUrl; };
    auto extensions = [](Editor& e) { return e.state().extensionList; };
    auto charset = [](Editor& e) { return e.state().charset; };
    // The rows run in order on one editor, so a row can depend on the one before: "abc" and "" are
    // expected to read 100 because an unusable size keeps the last good one. An unknown language
    // does not keep the old value but falls back to "en", and " zh-cn" counts as unknown because
    // nothing is trimmed. Halves round to the even neighbour, 2.5 to 2 and 3.5 to 4. The upload
    // address already has a query, so its extra parameters are joined with "&". Extensions are
    // lowercased with their blanks kept; the charset keeps its case.
    const Case cases[] = {
        {L"Lang", L"ZH-TW", language, L"zh-tw"},
        {L"Lang", L"fr", language, L"en"},
        {L"Lang", L"", language, L"en"},
        {L"Lang", L" zh-cn", language, L"en"},
        {L"Lang", L"zh-CN", language, L"zh-cn"},
        {L"LocalSize", L"100", size, L"100"},
        {L"LocalSize", L"abc", size, L"100"},
        {L"LocalSize", L"", size, L"100"},
        {L"LocalSize", L"2.5", size, L"2"},
        {L"LocalSize", L"3.5", size, L"4"},
        {L"LocalSize", L"-1", size, L"-1"},
        {L"SendUrl", L"up.asp?id=1", sendUrl, L"up.asp?id=1&action=local&type=local"},
        {L"LocalExt", L"JPG|Png", extensions, L"jpg|png"},
        {L"LocalExt", L" GIF |", extensions, L" gif |"},
        {L"Charset", L"GB2312", charset, L"GB2312"},
    };
    for (const Case& c : cases) {
        // A value that is ignored or replaced still answers S_OK, so a page's script gets no error
        // from writing it.
        ASSERT_EQ(editor.client.Put(c.property, c.value).code, S_OK) << c.property << "=" << c.value;
        EXPECT_EQ(c.read(editor), c.expected) << c.property << "=" << c.value;
    }
}

TEST_F(EditorObjectTest, CreationResetsItsStartValues) {
    Editor editor;
    EXPECT_EQ(editor.state().charset, L"utf-8");
    EXPECT_EQ(editor.state().sizeLimitKb, 0);
    EXPECT_EQ(CurrentThreadState().language, L"zh-cn");
    EXPECT_TRUE(CurrentThreadState().safeForScripting);
    EXPECT_EQ(editor.client.GetText(L"Status"), L"");
}

TEST_F(EditorObjectTest, StatusReadsOkWhenFinishedOrFailed) {
    Editor editor;
    static_cast<EditorObject*>(editor.object.Get())->StartUpload();  // a body without references finishes at once
    EXPECT_EQ(editor.client.GetText(L"Status"), L"ok");
    // Starting to produce takes the status back to empty, which is how a script sees that work is
    // still running.
    static_cast<EditorObject*>(editor.object.Get())->BeginProducing();
    EXPECT_EQ(editor.client.GetText(L"Status"), L"");
    // Nothing has finished here; the error text alone turns the status to "ok". So "ok" means the
    // work is over, not that it succeeded, and a script must read Error to tell the two apart.
    CurrentThreadState().errorText = L"InvalidFile:doc|docx|wps";
    EXPECT_EQ(editor.client.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.client.GetText(L"Error"), L"InvalidFile:doc|docx|wps");
}

TEST_F(EditorObjectTest, ASecondObjectResetsTheSharedStateOfTheFirst) {
    Editor first;
    // Differs from the start value "zh-cn", so the reset by the second object can be seen.
    ASSERT_EQ(first.client.Put(L"Lang", L"en").code, S_OK);
    CurrentThreadState().errorText = L"Open:failed";
    Editor second;
    EXPECT_EQ(CurrentThreadState().language, L"zh-cn");
    EXPECT_EQ(first.client.GetText(L"Error"), L"");
}

// Frames of several sites share a thread: what making an object resets waits until its page is
// known to be served, and a refused object reads and writes nothing of the thread's.
TEST_F(EditorObjectTest, TheThreadIsResetWhenAnObjectIsFirstServedAndNeverByARefusedOne) {
    Editor first;
    ASSERT_EQ(first.client.Put(L"Lang", L"en").code, S_OK);
    const std::wstring folder = CurrentThreadState().workFolder;
    const std::wstring marker = folder + L"first-objects-file.html";
    // The temporary stream closes at the end of the statement, so the file is on disk and not held
    // open: if the folder were wiped, the marker would go with it.
    std::ofstream(std::filesystem::path(marker)) << "still in use";
    // The assertions in here return from the lambda only; after a failure the test body carries on
    // with an object that may have no site.
    const auto place = [](Editor& editor, const std::wstring& address) {
        ComPtr<IObjectWithSite> withSite;
        ASSERT_EQ(editor.object.As(&withSite), S_OK);
        ASSERT_EQ(withSite->SetSite(MakePageSite(PageSiteSpec{address, address}).Get()), S_OK);
    };
    const auto threadUnchanged = [&](const char* after) {
        EXPECT_EQ(CurrentThreadState().errorText, L"XMLHTTP-Read:C:/Users/me/q3.png") << after;
        EXPECT_EQ(CurrentThreadState().language, L"en") << after;
        EXPECT_EQ(CurrentThreadState().workFolder, folder) << after;
        EXPECT_TRUE(FileExists(marker)) << after;
    };
    CurrentThreadState().errorText = L"XMLHTTP-Read:C:/Users/me/q3.png";
    CurrentThreadState().captureStatus = L"ok";

    // Made but not yet served, so this must not reset the thread. The three checks that follow
    // take the object through being made, being refused and being called.
    Editor refused(false);
    threadUnchanged("made");
    place(refused, L"https://evil.test/ad.html");
    threadUnchanged("given a refused site");
    for (const DispatchMember& member : MembersOf(refused.client.get()))
        CallWithPlaceholders(refused.client.get(), member);
    threadUnchanged("every member called");
    EXPECT_EQ(CurrentThreadState().captureStatus, L"ok");
    // The refusal names scheme and host without the page's path. It is kept apart from the
    // thread's error text, which still holds the first object's failure, as the read through that
    // object below shows.
    EXPECT_EQ(refused.client.GetText(L"Error"), L"SiteLock:https://evil.test");
    EXPECT_EQ(refused.client.GetText(L"Status"), L"ok");
    EXPECT_EQ(first.client.GetText(L"Error"), L"XMLHTTP-Read:C:/Users/me/q3.png");

    // The same object later on a page of the machine: served then, and only then.
    place(refused, L"file:///C:/pages/editor.html");
    // The reset that was held back at creation happens now, and it also clears what the first
    // object would read.
    EXPECT_EQ(CurrentThreadState().errorText, L"");
    EXPECT_EQ(CurrentThreadState().language, L"zh-cn");

    // Without a page, the first member call serves.
    CurrentThreadState().errorText = L"Open:failed";
    Editor scripted(false);
    EXPECT_EQ(CurrentThreadState().errorText, L"Open:failed");
    // This read is itself the first member call, and the reset has to come before the status is
    // worked out: with "Open:failed" still in place the answer would be "ok" instead of empty.
    EXPECT_EQ(scripted.client.GetText(L"Status"), L"");
    EXPECT_EQ(first.client.GetText(L"Error"), L"");
}

TEST_F(EditorObjectTest, WorkFolderIsWipedOnlyWhenNoOtherObjectUsesIt) {
    // Declared outside the block so that the path is still known once both objects in it are gone.
    std::wstring folder;
    {
        Editor first;
        folder = CurrentThreadState().workFolder;
        ASSERT_FALSE(folder.empty());
        ASSERT_EQ(folder.back(), L'\\');
        ASSERT_TRUE(FolderExists(folder));
        std::ofstream(std::filesystem::path(folder + L"in-use.html")) << "first object's file";
        CreateDirectoryW((folder + L"sub").c_str(), nullptr);
        std::ofstream(std::filesystem::path(folder + L"sub\\page.png")) << "x";
        // Windows refuses to delete a read-only file, so a wipe that ignored attributes would
        // leave this file, and with it the folder "sub", behind.
        SetFileAttributesW((folder + L"sub\\page.png").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

        Editor second;  // the first still uses its files
        EXPECT_EQ(CurrentThreadState().workFolder, folder);
        EXPECT_TRUE(FileExists(folder + L"in-use.html"));
    }
    Editor third;  // nobody else: a clean folder
    EXPECT_EQ(CurrentThreadState().workFolder, folder);
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_FALSE(FileExists(folder + L"in-use.html"));
    EXPECT_FALSE(FolderExists(folder + L"sub"));
}

TEST_F(EditorObjectTest, WorkFolderIsRecreatedWhenDeleted) {
    Editor first;
    const std::wstring folder = CurrentThreadState().workFolder;
    // The first object is still alive, so the next one may not wipe the folder, but it must still
    // notice that the folder is missing and make it again.
    DeleteFolder(folder);
    ASSERT_FALSE(FolderExists(folder));
    Editor second;
    EXPECT_TRUE(FolderExists(folder));
}

TEST_F(EditorObjectTest, EachThreadHasItsOwnState) {
    Editor editor;
    ASSERT_EQ(editor.client.Put(L"Lang", L"zh-tw").code, S_OK);
    CurrentThreadState().errorText = L"main";
    // Both start with values the thread is not expected to produce, so a thread that never wrote
    // them cannot pass the checks.
    std::wstring otherLanguage, otherError = L"unset";
    bool otherSafe = true;
    std::thread([&] {
        // COM is set up per thread, so the fixture's apartment does not cover this one.
        ComApartment apartment;
        otherSafe = CurrentThreadState().safeForScripting;  // no object made here yet
        Editor other;
        ASSERT_EQ(other.client.Put(L"Lang", L"en").code, S_OK);
        otherLanguage = CurrentThreadState().language;
        otherError = CurrentThreadState().errorText;
    }).join();
    EXPECT_FALSE(otherSafe);
    EXPECT_EQ(otherLanguage, L"en");
    EXPECT_EQ(otherError, L"");
    EXPECT_EQ(CurrentThreadState().language, L"zh-tw");
    EXPECT_EQ(CurrentThreadState().errorText, L"main");
}

TEST_F(EditorObjectTest, ScriptSafetyAnswersFollowTheTable) {
    Editor editor;
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(editor.object->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(safety.GetAddressOf())), S_OK);
    const IID* nullIid = nullptr;
    // 77 marks an output that was not written: it must survive the calls that give no enabled
    // options.
    DWORD supported = 0, enabled = 77;

    EXPECT_EQ(safety->GetInterfaceSafetyOptions(*nullIid, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 77u);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, nullptr), E_POINTER);

    struct Query {
        const IID* iid;
        HRESULT result;
        DWORD enabled;
    } const queries[] = {
        {&IID_IDispatch, S_OK, 1},      {&kIidDispatchEx, S_OK, 1},          {&IID_IPersistStorage, S_OK, 2},
        {&IID_IPersistStream, S_OK, 2}, {&IID_IPersistPropertyBag, S_OK, 2}, {&IID_IUnknown, E_NOINTERFACE, 77},
    };
    for (const Query& q : queries) {
        // Set again for each row, or a value left by the row before could pass for an answer.
        enabled = 77;
        EXPECT_EQ(safety->GetInterfaceSafetyOptions(*q.iid, &supported, &enabled), q.result);
        EXPECT_EQ(enabled, q.enabled);
    }

    // A change in this table succeeds only when mask and options are both exactly the value the
    // interface reports as enabled, 1 for IDispatch and 2 for the property bag. Asking for more
    // (3, 3) fails, and so does switching the option off (1, 0).
    struct Change {
        const IID* iid;
        DWORD mask, enabledOptions;
        HRESULT result;
    } const changes[] = {
        {&IID_IDispatch, 1, 1, S_OK},           {&IID_IDispatch, 3, 3, E_FAIL},
        {&IID_IDispatch, 2, 2, E_FAIL},         {&IID_IDispatch, 1, 0, E_FAIL},
        {&IID_IPersistPropertyBag, 2, 2, S_OK}, {&IID_IPersistStream, 3, 3, E_FAIL},
        {&IID_IUnknown, 1, 1, E_NOINTERFACE},
    };
    for (const Change& c : changes)
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(*c.iid, c.mask, c.enabledOptions), c.result);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(*nullIid, 3, 3), S_OK);
}

// A failure inside any member of the page's interface (the fault is injected inside each member's
// boundary, as if its body had thrown) is a failed call with the failure's description: no
// exception reaches the caller, the shared error text is left alone and the object works on.
TEST_F(EditorObjectTest, EveryMemberTurnsAFailureInsideItIntoAFailedCall) {
    Editor editor;
    // One row for each kind of exception the boundary tells apart. A WinError keeps its own code,
    // another standard exception becomes E_FAIL with its text, and a thrown int gets a fixed
    // description. bad_alloc is a standard exception too, so it has to be recognised before the
    // general case or it would come out as E_FAIL.
    struct Fault {
        InjectedFault raise;
        HRESULT code;
        const wchar_t* description;
    } const faults[] = {
        {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY, L"Out of memory"},
        {[] { throw WinError(E_ACCESSDENIED, "OpenClipboard: denied"); }, E_ACCESSDENIED, L"OpenClipboard: denied"},
        {[] { throw std::runtime_error("regular expression failed"); }, E_FAIL, L"regular expression failed"},
        {[] { throw 7; }, E_UNEXPECTED, L"Unexpected failure"},
    };
    CurrentThreadState().errorText = L"earlier text";
    std::set<std::wstring> members;
    for (const DispatchMember& member : MembersOf(editor.client.get())) {
        members.insert(member.name);
        for (const Fault& fault : faults) {
            SetInjectedFaultForTesting(fault.raise);
            const CallResult result = CallWithPlaceholders(editor.client.get(), member);
            // Cleared straight after the call, so that the fault reaches only the member under
            // test.
            SetInjectedFaultForTesting(nullptr);
            EXPECT_EQ(result.code, fault.code) << ::testing::PrintToString(member.name) << " " << member.kind;
            EXPECT_EQ(result.description, fault.description) << ::testing::PrintToString(member.name);
        }
    }
    // The set holds names, so a property both read and written would count once; 17 + 7 + 5 makes
    // 29 only while no name is shared. A member added to the interface changes this number.
    EXPECT_EQ(members.size(), 29u);  // 17 methods, 7 read and 5 written properties
    EXPECT_EQ(CurrentThreadState().errorText, L"earlier text");

    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(editor.object->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(safety.GetAddressOf())), S_OK);
    DWORD supported = 0, enabled = 0;
    // These two methods are not dispatch members, so the loop above does not reach them. They
    // return a bare HRESULT, which leaves no description to compare.
    SetInjectedFaultForTesting([] { throw std::bad_alloc(); });
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), E_OUTOFMEMORY);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), E_OUTOFMEMORY);
    SetInjectedFaultForTesting(nullptr);

    // With the fault gone, a method call, a property write and a read on the same object must all
    // work normally.
    EXPECT_EQ(editor.Call(L"Test"), L"Pelmora");
    ASSERT_EQ(editor.client.Put(L"LocalExt", L"PNG").code, S_OK);
    EXPECT_EQ(editor.state().extensionList, L"png");
    EXPECT_EQ(editor.client.GetText(L"Error"), L"earlier text");
}
