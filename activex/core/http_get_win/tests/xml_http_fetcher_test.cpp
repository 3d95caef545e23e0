// Style-sheet GETs against the local test server: answers, failures and the time limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "activex/core/http_get_win/xml_http_fetcher.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Each test gets its own COM apartment and server. The apartment is declared first, so it is up
// before the server starts and is torn down after it; a fetcher local to a test is gone before
// either.
class XmlHttpFetcherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(server.port(), 0) << "no local test server"; }
    void Serve(const std::wstring& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a request can read it.
        std::ofstream(std::filesystem::path(server.StaticPath(name)), std::ios::binary) << bytes;
    }

    ComApartment apartment;
    TestServer server;
};

}  // namespace

TEST_F(XmlHttpFetcherTest, AnswerIsTheBodyDecodedAsUtf8) {
    // The escaped bytes are two UTF-8 characters: E5 AE 8B is U+5B8B and E4 BD 93 is U+4F53.
    Serve(L"fetch-plain.css", "p { font-family: \"\xE5\xAE\x8B\xE4\xBD\x93\"; }");
    // The literal is split after \xBF because a hex escape would otherwise take the following b as
    // one more digit.
    Serve(L"fetch-bom.css",
          "\xEF\xBB\xBF"
          "b { color: red; }");
    XmlHttpFetcher fetcher;
    EXPECT_EQ(fetcher.GetRemotePage(server.Url(L"/fetch-plain.css")), L"p { font-family: \"\u5B8B\u4F53\"; }");
    EXPECT_EQ(fetcher.GetRemotePage(server.Url(L"/fetch-bom.css")), L"b { color: red; }");
}

TEST_F(XmlHttpFetcherTest, FailuresAnswerEmptyText) {
    Serve(L"fetch-failing.css", "b {}");
    XmlHttpFetcher fetcher(3000);
    EXPECT_EQ(fetcher.GetRemotePage(server.Url(L"/fetch-missing.css")), L"");
    EXPECT_EQ(fetcher.GetRemotePage(server.Url(L"/fetch-failing.css?fail=500")), L"");
    EXPECT_EQ(fetcher.GetRemotePage(server.Url(L"/fetch-failing.css?fail=close")), L"");
    EXPECT_EQ(fetcher.GetRemotePage(L"not an address"), L"");
}

TEST_F(XmlHttpFetcherTest, AServerThatDoesNotAnswerInTimeIsGivenUp) {
    Serve(L"fetch-slow.css", "b {}");
    // The 600 ms answer is later than the hasty limit of 300 ms but well within the patient one,
    // so its success shows that the constructor's limit is the one applied.
    XmlHttpFetcher patient(20000), hasty(300);
    EXPECT_EQ(hasty.GetRemotePage(server.Url(L"/fetch-slow.css?delay=5000")), L"");
    EXPECT_EQ(hasty.GetRemotePage(server.Url(L"/fetch-slow.css?fail=silent")), L"");
    EXPECT_EQ(patient.GetRemotePage(server.Url(L"/fetch-slow.css?delay=600")), L"b {}");
    // A refused connection never completes under every platform; the deadline ends it.
    EXPECT_EQ(hasty.GetRemotePage(L"http://127.0.0.1:9/nothing.css"), L"");
}
