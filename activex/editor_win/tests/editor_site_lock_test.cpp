// The registered library on pages of a stand-in browser: what a page the machine does not allow
// can do (nothing but ask who it is talking to), and that allowed pages and programs on the
// machine are served as before.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>

#include <set>

#include "activex/core/upload_win/tests/local_upload_fixture.h"
#include "common/win/owners.h"
#include "pelmora_version.h"
#include "tests/doubles/page_site/machine_settings.h"
#include "tests/doubles/page_site/page_site_double.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

class EditorSiteLock : public LocalUploadFixture {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
        MakeFolder(L"pelmora-site-lock");
        AllowedSitesForTest::Clear();
    }
    void TearDown() override {
        AllowedSitesForTest::Clear();
        LocalUploadFixture::TearDown();
    }

    // Gives the object the page's site, as the browser does before the page's script reaches it.
    static void Place(DispatchClient& editor, const PageSiteSpec& page) {
        ComPtr<IObjectWithSite> withSite;
        ASSERT_EQ(editor.get()->QueryInterface(IID_PPV_ARGS(&withSite)), S_OK);
        ASSERT_EQ(withSite->SetSite(MakePageSite(page).Get()), S_OK);
    }
    static PageSiteSpec Page(const std::wstring& address) { return PageSiteSpec{address, address}; }

    size_t Posts() const {
        const std::wstring log = server.Log();
        size_t count = 0;
        for (size_t at = log.find(L"\"POST\""); at != std::wstring::npos; at = log.find(L"\"POST\"", at + 1)) ++count;
        return count;
    }

    // Every member of a refused object called once, as a page's script could.
    static void CallEveryMember(DispatchClient& object) {
        for (const DispatchMember& member : MembersOf(object.get())) CallWithPlaceholders(object.get(), member);
    }

    // An upload on an allowed page that fails on a file another program holds open: the error
    // names a path of the user's.
    std::wstring FailAnUpload(DispatchClient& editor) {
        const std::wstring held = MakeFile(L"q3-draft.png", 700);
        UniqueFile open(
            CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(open);
        EXPECT_TRUE(UploadAndWait(editor, Img(held)));
        return L"XMLHTTP-Read:" + held;
    }

    // A page's whole job: one file uploaded; true when the server stored it.
    bool UploadsAFile(DispatchClient& editor, const std::wstring& name) {
        const std::wstring file = MakeFile(name, 500);
        if (!UploadAndWait(editor, Img(file))) return false;
        return editor.GetText(L"OriginalFiles") == name && editor.GetText(L"Error").empty();
    }
};

}  // namespace

TEST_F(EditorSiteLock, ARefusedPageReadsSendsAndChangesNothing) {
    const std::wstring file = MakeFile(L"salary.png", 4000);
    DispatchClient editor = NewEditor();  // the page's settings, written before it had a site
    Place(editor, Page(L"https://evil.test/take.html"));

    const CallResult upload = editor.Call(L"LocalUpload", {Img(file)});
    EXPECT_EQ(upload.code, E_ACCESSDENIED);
    EXPECT_NE(upload.description.find(L"https://evil.test"), std::wstring::npos) << upload.description;
    WaitMilliseconds(300);  // an upload, had one started, would have posted by now
    EXPECT_EQ(Posts(), 0u) << server.Log();

    EXPECT_EQ(editor.GetText(L"Error"), L"SiteLock:https://evil.test");
    EXPECT_EQ(editor.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.GetText(L"Version"), L"" PELMORA_VERSION_TEXT);
    EXPECT_EQ(editor.Call(L"Test").value.Text(), L"Pelmora");
    EXPECT_EQ(editor.Get(L"Body").code, E_ACCESSDENIED);

    // The same object on an allowed page: the refused call left nothing behind.
    AllowedSitesForTest sites({L"app.example.com"});
    Place(editor, Page(L"https://app.example.com/editor.html"));
    EXPECT_EQ(editor.GetText(L"Body"), L"");
    ASSERT_TRUE(UploadsAFile(editor, L"report.png"));
    EXPECT_EQ(Posts(), 1u) << server.Log();
}

TEST_F(EditorSiteLock, OnARefusedPageEveryMemberButFourFails) {
    DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
    ASSERT_TRUE(editor);
    Place(editor, PageSiteSpec{L"https://evil.test/frame.html", L"https://app.example.com/"});
    const std::set<std::wstring> answered = {L"Test", L"Version", L"Status", L"Error"};
    size_t refused = 0;
    for (const DispatchMember& member : MembersOf(editor.get())) {
        const CallResult result = CallWithPlaceholders(editor.get(), member);
        if (answered.count(member.name)) {
            EXPECT_EQ(result.code, S_OK) << ::testing::PrintToString(member.name);
            continue;
        }
        ++refused;
        EXPECT_EQ(result.code, E_ACCESSDENIED) << ::testing::PrintToString(member.name) << " " << member.kind;
        EXPECT_NE(result.description.find(L"https://evil.test"), std::wstring::npos)
            << ::testing::PrintToString(member.name) << ": " << ::testing::PrintToString(result.description);
    }
    EXPECT_EQ(refused, 25u);  // 29 members: every one but Test, Version, Status and Error
    EXPECT_EQ(editor.GetText(L"Error"), L"SiteLock:https://evil.test");
}

TEST_F(EditorSiteLock, AllowedPagesAndProgramsOnTheMachineAreServed) {
    AllowedSitesForTest sites({L"app.example.com"});
    const std::wstring trusted = OwnTestHost(L"trusted"), intranet = OwnTestHost(L"intranet");
    ZoneMapEntry trustedZone(trusted, 2), intranetZone(intranet, 1);
    struct Case {
        const char* name;
        std::optional<PageSiteSpec> page;  // nothing: no site at all
    } const cases[] = {
        {"listed origin", Page(L"https://app.example.com/editor.html")},
        {"trusted zone", Page(L"https://" + trusted + L"/editor.html")},
        {"intranet zone", Page(L"https://" + intranet + L"/editor.html")},
        {"local file", Page(L"file:///C:/pages/editor.html")},
        {"script host's site", PageSiteSpec{}},
        {"no site", std::nullopt},
    };
    int number = 0;
    for (const Case& c : cases) {
        DispatchClient editor = NewEditor();
        if (c.page) Place(editor, *c.page);
        EXPECT_TRUE(UploadsAFile(editor, L"f" + std::to_wstring(++number) + L".png"))
            << c.name << ": " << ::testing::PrintToString(editor.GetText(L"Error"));
    }
}

TEST_F(EditorSiteLock, FramesAndForeignAddressesAreRefused) {
    AllowedSitesForTest sites({L"app.example.com"});
    const PageSiteSpec pages[] = {
        {L"https://evil.test/frame.html", L"https://app.example.com/"},
        {L"https://app.example.com/", L"https://evil.test/"},
        Page(L"https://app.example.com.evil.test/"),
        Page(L"http://app.example.com/"),
        PageSiteSpec{L"", std::nullopt},
    };
    for (const PageSiteSpec& page : pages) {
        DispatchClient editor = NewEditor();
        Place(editor, page);
        EXPECT_EQ(editor.Call(L"LocalUpload", {L"<p>x</p>"}).code, E_ACCESSDENIED)
            << ::testing::PrintToString(page.document.value_or(L"-"));
    }
    EXPECT_EQ(Posts(), 0u);
}

// Frames of two sites in one browser tab run on one thread, where the library's objects share
// their error text: an object on the refused page reads only its own refusal, and neither its
// refused calls nor its making change what the allowed page's editor reads.
TEST_F(EditorSiteLock, ARefusedNeighbourReadsOnlyItsRefusalAndChangesNoResultOfTheAllowedPage) {
    AllowedSitesForTest sites({L"app.example.com"});
    const PageSiteSpec appPage = Page(L"https://app.example.com/editor.html");
    const PageSiteSpec adFrame{L"https://evil.test/ad.html", L"https://app.example.com/editor.html"};
    struct Case {
        const char* name;
        bool uploadFails;
    } const cases[] = {{"failed upload", true}, {"stored upload", false}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchClient editor = NewEditor();
        Place(editor, appPage);
        const std::wstring expected = c.uploadFails
                                          ? FailAnUpload(editor)
                                          : (UploadsAFile(editor, L"s" + std::to_wstring(++number) + L".png"), L"");
        ASSERT_EQ(editor.GetText(L"Error"), expected);

        DispatchClient ad = DispatchClient::Create(L"Corvane.Pelmora5");  // made, then sited: nothing reset
        ASSERT_TRUE(ad);
        EXPECT_EQ(editor.GetText(L"Error"), expected);
        Place(ad, adFrame);
        EXPECT_EQ(ad.GetText(L"Error"), L"SiteLock:https://evil.test");
        EXPECT_EQ(ad.GetText(L"Status"), L"ok");
        CallEveryMember(ad);
        EXPECT_EQ(ad.GetText(L"Error"), L"SiteLock:https://evil.test");

        EXPECT_EQ(editor.GetText(L"Error"), expected);
        EXPECT_EQ(editor.GetText(L"Status"), L"ok");
    }
}

TEST_F(EditorSiteLock, AnObjectMovedToARefusedPageReadsOnlyItsRefusal) {
    AllowedSitesForTest sites({L"app.example.com"});
    DispatchClient editor = NewEditor();
    Place(editor, Page(L"https://app.example.com/editor.html"));
    const std::wstring failure = FailAnUpload(editor);
    ASSERT_EQ(editor.GetText(L"Error"), failure);

    Place(editor, Page(L"https://evil.test/"));
    EXPECT_EQ(editor.GetText(L"Error"), L"SiteLock:https://evil.test");
    EXPECT_EQ(editor.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.Get(L"OriginalFiles").code, E_ACCESSDENIED);
}

// Objects of one allowed page share the thread's text as before: a second editor, once its page
// is known, clears the result the first one left.
TEST_F(EditorSiteLock, EditorsOfOneAllowedPageShareTheTextAsBefore) {
    AllowedSitesForTest sites({L"app.example.com"});
    const PageSiteSpec appPage = Page(L"https://app.example.com/editor.html");
    DispatchClient first = NewEditor();
    Place(first, appPage);
    const std::wstring failure = FailAnUpload(first);
    ASSERT_EQ(first.GetText(L"Error"), failure);

    DispatchClient second = DispatchClient::Create(L"Corvane.Pelmora5");
    ASSERT_TRUE(second);
    EXPECT_EQ(first.GetText(L"Error"), failure);  // not served yet
    Place(second, appPage);
    EXPECT_EQ(first.GetText(L"Error"), L"");
    EXPECT_EQ(second.GetText(L"Error"), L"");
}
