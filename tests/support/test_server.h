#pragma once
// The local upload server of the Windows tests (tests/server), started by the ctest fixture.
#include <memory>
#include <string>

namespace pelmora::testing {

class TestServer {
public:
    // Reads the port from PELMORA_TEST_SERVER_DIR; port() is 0 when there is no server.
    TestServer();
    // A server of the calling test alone, for tests that run side by side with others: its own
    // port and folder (named after `name` and the process), stopped and removed with the object.
    // port() is 0 when it did not start.
    static std::unique_ptr<TestServer> StartPrivate(const std::wstring& name);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::wstring Url(const std::wstring& path) const;
    // Windows paths of the uploaded files and of the files served to GET requests.
    std::wstring StorePath(const std::wstring& name) const;
    std::wstring StaticPath(const std::wstring& name) const;

    // POST /__control with a JSON text; true on status 200.
    bool Control(const std::string& json) const;
    // GET /__log: the JSON list of requests received.
    std::wstring Log() const;
    // Clears the log and every failure rule.
    bool Reset() const { return Control(R"({"reset_log": true, "clear_rules": true})"); }

private:
    struct Private {};
    TestServer(Private) {}

    int port_ = 0;
    std::wstring folder_;  // Windows path of the server's folder, ending in "\"
    bool owned_ = false;   // started by this object, which stops it
};

// A synchronous request through the platform's XMLHTTP: status, and reply text into `reply`.
int HttpRequest(const wchar_t* method, const std::wstring& url, const std::string& body, std::wstring& reply);

}  // namespace pelmora::testing
