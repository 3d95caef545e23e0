#pragma once
// The local upload server of the Windows tests (tests/server), started by the ctest fixture.
#include <string>

namespace pelmora::testing {

// Each TestServer is a session of its own on the shared server: its own port, request log,
// failure rules, uploaded files and static files, so tests running side by side never see each
// other's requests. The session lives until the server stops: a request the test gave up on (a
// "silent" rule) stays held after the test program has ended, instead of being dropped while the
// program's network threads are being torn down (which crashed the program under Wine).
class TestServer {
public:
    // Opens a session on the server whose port is in PELMORA_TEST_SERVER_DIR; port() is 0 when
    // there is no server.
    TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::wstring Url(const std::wstring& path) const;
    // Windows paths of the session's uploaded files and of the files it serves to GET requests.
    std::wstring StorePath(const std::wstring& name) const;
    std::wstring StaticPath(const std::wstring& name) const;

    // POST /__control with a JSON text; true on status 200.
    bool Control(const std::string& json) const;
    // GET /__log: the JSON list of requests received.
    std::wstring Log() const;
    // Clears the log and every failure rule.
    bool Reset() const { return Control(R"({"reset_log": true, "clear_rules": true})"); }

private:
    int port_ = 0;
    std::wstring folder_;  // Windows path of PELMORA_TEST_SERVER_DIR, ending in "\"
};

// A synchronous request through the platform's XMLHTTP: status, and reply text into `reply`.
int HttpRequest(const wchar_t* method, const std::wstring& url, const std::string& body, std::wstring& reply);

}  // namespace pelmora::testing
