// The upload control on pages of a stand-in browser. A page embeds it with an <object> tag, so
// the page reaches it as its client site (IOleObject::SetClientSite) as well as through
// IObjectWithSite: on a page the machine does not allow, the control shows its face, its
// properties cannot be set and its buttons add, read, send and open nothing.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/upload_control/control_win/upload_control_object.h"
#include "pelmora_version.h"
#include "tests/doubles/page_site/machine_settings.h"
#include "tests/doubles/page_site/page_site_double.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// Watches this process's windows for a dialog for as long as it lives; cancels any it finds.
class DialogWatch {
public:
    DialogWatch()
        : thread_([this] {
              while (!stop_) {
                  HWND dialog = FindWindowW(L"#32770", nullptr);
                  DWORD process = 0;
                  if (dialog) GetWindowThreadProcessId(dialog, &process);
                  if (dialog && process == GetCurrentProcessId()) {
                      seen_ = true;
                      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                  }
                  Sleep(20);
              }
          }) {}
    ~DialogWatch() {
        stop_ = true;
        thread_.join();
    }
    bool seen() const { return seen_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> seen_{false};
    std::thread thread_;
};

class UploadControlSiteLock : public ::testing::Test {
protected:
    void SetUp() override {
        AllowedSitesForTest::Clear();
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
        ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(control.GetAddressOf())),
                  S_OK);
        object = static_cast<UploadControlObject*>(control.Get());
        page = DispatchClient(ComPtr<IDispatch>(control.Get()));
    }
    void TearDown() override {
        ComPtr<IOleObject> ole;
        if (control && SUCCEEDED(control.As(&ole))) ole->SetClientSite(nullptr);
        AllowedSitesForTest::Clear();
    }

    void Embed(const PageSiteSpec& spec) {
        ComPtr<IOleClientSite> site;
        ASSERT_EQ(MakePageSite(spec).As(&site), S_OK);
        ComPtr<IOleObject> ole;
        ASSERT_EQ(control.As(&ole), S_OK);
        ASSERT_EQ(ole->SetClientSite(site.Get()), S_OK);
    }

    std::wstring MakeFile(const std::wstring& name) {
        const std::wstring path = std::filesystem::temp_directory_path().wstring() + L"\\" + name;
        std::ofstream(std::filesystem::path(path), std::ios::binary) << std::string(3000, 'x');
        return path;
    }

    ComApartment apartment;
    TestServer server;
    ComPtr<_PelmoraMFU5> control;
    UploadControlObject* object = nullptr;
    DispatchClient page{nullptr};
};

size_t Posts(const std::wstring& log) {
    size_t count = 0;
    for (size_t at = log.find(L"\"POST\""); at != std::wstring::npos; at = log.find(L"\"POST\"", at + 1)) ++count;
    return count;
}

}  // namespace

TEST_F(UploadControlSiteLock, AnEmbeddingPageTheMachineRefusesGetsNothing) {
    // What the allowed page's objects on this thread share; a refused control leaves it alone.
    CurrentThreadState().errorText = L"XMLHTTP-Read:C:/Users/me/q3-draft.png";
    CurrentThreadState().language = L"en";
    Embed(PageSiteSpec{L"https://evil.test/take.html", L"https://evil.test/take.html"});
    for (const wchar_t* property :
         {L"SendUrl", L"BlockSize", L"AllowSize", L"AllowExt", L"FileType", L"Lang", L"Charset", L"MultiFile"}) {
        const CallResult result = page.Put(property, L"1");
        EXPECT_EQ(result.code, E_ACCESSDENIED) << ::testing::PrintToString(property);
        EXPECT_NE(result.description.find(L"https://evil.test"), std::wstring::npos) << result.description;
    }
    EXPECT_EQ(page.GetText(L"Version"), L"" PELMORA_VERSION_TEXT);
    EXPECT_EQ(object->Properties().allowExt, L"jpg|gif|png") << "no property changed";

    EXPECT_EQ(object->AddFiles({MakeFile(L"site-lock-refused.png")}), 0);
    EXPECT_EQ(object->Files().Size(), 0u);
    {
        DialogWatch watch;
        object->ClickBrowse();
        Sleep(300);
        EXPECT_FALSE(watch.seen()) << "Browse opened a file dialog for a refused page";
    }
    object->ClickUpload();
    object->ClickCancel();
    EXPECT_EQ(object->Files().Size(), 0u);
    EXPECT_EQ(CurrentThreadState().errorText, L"XMLHTTP-Read:C:/Users/me/q3-draft.png");
    EXPECT_EQ(CurrentThreadState().language, L"en");
}

TEST_F(UploadControlSiteLock, AFileListedOnAnAllowedPageIsNotSentForTheNextPage) {
    AllowedSitesForTest sites({L"app.example.com"});
    Embed(PageSiteSpec{L"https://app.example.com/upload.html", L"https://app.example.com/upload.html"});
    ASSERT_EQ(page.Put(L"SendUrl", server.Url(L"/mfu?id=3")).code, S_OK);
    ASSERT_EQ(object->AddFiles({MakeFile(L"site-lock-listed.png")}), 0);
    ASSERT_EQ(object->Files().Size(), 1u);

    // The page is taken over by a stranger's (the site changes): decided again.
    ComPtr<IObjectWithSite> withSite;
    ASSERT_EQ(control.As(&withSite), S_OK);
    ASSERT_EQ(withSite->SetSite(MakePageSite(PageSiteSpec{L"https://evil.test/", L"https://evil.test/"}).Get()), S_OK);
    object->ClickUpload();
    EXPECT_FALSE(object->Running());
    WaitMilliseconds(300);
    EXPECT_EQ(Posts(server.Log()), 0u) << server.Log();

    // Back on the allowed page, the same list goes.
    Embed(PageSiteSpec{L"https://app.example.com/upload.html", L"https://app.example.com/upload.html"});
    object->ClickUpload();
    while (object->Running()) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_EQ(Posts(server.Log()), 1u) << server.Log();
}

TEST_F(UploadControlSiteLock, AControlInAHostWithoutAPageIsServed) {
    ComPtr<IOleClientSite> site;
    ASSERT_EQ(MakePageSite(PageSiteSpec{}).As(&site), S_OK);  // a container that is no browser
    ComPtr<IOleObject> ole;
    ASSERT_EQ(control.As(&ole), S_OK);
    ASSERT_EQ(ole->SetClientSite(site.Get()), S_OK);
    EXPECT_EQ(page.Put(L"AllowExt", L"txt").code, S_OK);
    EXPECT_EQ(object->AddFiles({MakeFile(L"site-lock-host.txt")}), 0);
    EXPECT_EQ(object->Files().Size(), 1u);
}
