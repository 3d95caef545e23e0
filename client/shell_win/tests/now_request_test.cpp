// Asking the web application for its time, against the local test server: the request that goes
// out, the answer that comes back, and a stored address that is refused before anything is sent.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "client/shell_win/now_request.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "tests/support/test_server.h"

namespace pelmora::traydesk {
namespace {

class NowRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local test server";
        ASSERT_TRUE(server.Reset());
        std::ofstream(std::filesystem::path(server.StaticPath(L"now.txt"))) << "2024-05-01 08:30:00";
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        configPath = std::wstring(temp) + L"config.ini";
    }
    void TearDown() override { DeleteFileW(configPath.c_str()); }

    // The server's host and port without a scheme: "127.0.0.1:<port>".
    std::wstring HostAndPort() const { return server.Url(L"").substr(std::wstring(L"http://").size()); }

    const ComApartment apartment;
    testing::TestServer server;
    std::wstring configPath;
};

TEST_F(NowRequestTest, TheStoredAddressIsAskedWithExeGetNowAndTheAnswerComesBack) {
    const LoginStore store(configPath);
    store.Save(server.Url(L"/now.txt?user=7"));
    const NowAnswer answer = AskLoginServerForNow(store);
    EXPECT_TRUE(answer.plan.open);
    EXPECT_EQ(answer.text, L"2024-05-01 08:30:00");
    const std::wstring log = server.Log();
    EXPECT_NE(log.find(L"\"path\": \"/now.txt\""), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"\"exe\": \"get_now\""), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"\"user\": \"7\""), std::wstring::npos) << log;
    // Under Wine the system's request leaves a GET's header and body out: now_request_recorded_test checks them.
    EXPECT_NE(log.find(L"\"method\": \"GET\""), std::wstring::npos) << log;
}

TEST_F(NowRequestTest, AnAddressWithoutASchemeIsRefusedAndNotAsked) {
    const LoginStore store(configPath);
    const std::wstring stored = HostAndPort() + L"/now.txt";
    store.Save(stored);
    const NowAnswer answer = AskLoginServerForNow(store);
    EXPECT_FALSE(answer.plan.open);
    EXPECT_EQ(answer.plan.notice, Notice::kStartWithHttp);
    EXPECT_EQ(answer.plan.entryText, stored);  // the entry mode shows it again
    EXPECT_EQ(answer.text, L"");
    EXPECT_EQ(server.Log().find(L"/now.txt"), std::wstring::npos) << server.Log();
}

TEST_F(NowRequestTest, TheAnswerTextComesBackWhateverTheStatus) {
    EXPECT_EQ(RequestNow(server.Url(L"/missing.txt?exe=get_now")), L"not found");
}

TEST_F(NowRequestTest, ARequestThatCannotBeMadeThrows) {
    EXPECT_THROW(RequestNow(L"http://127.0.0.1:1/?exe=get_now"), WinError);  // nothing listens there
}

}  // namespace
}  // namespace pelmora::traydesk
