/*
 * Opens a session on a shared local HTTP server and lets a test steer and inspect it. The
 * constructor reads the server's port from a file, posts to it and keeps the port number that
 * comes back. The URLs and folder paths built later contain that number, so they are useful only
 * after the constructor has succeeded. Requests go through one function that drives the XMLHTTP
 * object by late-bound calls.
 */
#include "tests/support/test_server.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "activex/core/general_win/automation.h"
#include "common/win/com_owners.h"
#include "common/win/environment.h"
#include "common/win/win_text.h"
#include "tests/support/wine_path.h"

namespace pelmora::testing {

TestServer::TestServer() {
    const std::wstring unixPath = EnvironmentText(L"PELMORA_TEST_SERVER_DIR");
    if (unixPath.empty()) return;
    folder_ = WinePath(unixPath) + L"\\";
    int sharedPort = 0;
    std::ifstream portFile(std::filesystem::path(folder_ + L"port"));
    portFile >> sharedPort;
    // A missing or unreadable file also leaves zero here, so port_ keeps its 0 and no request is
    // sent.
    if (sharedPort <= 0) return;
    // COM for the calls of this scope, whatever the calling thread has set up or not.
    const ComApartment com;
    std::wstring reply;
    if (HttpRequest(L"POST", L"http://127.0.0.1:" + std::to_wstring(sharedPort) + L"/__session", "", reply) != 200)
        return;
    // The reply body is the session's port as text; _wtoi gives 0 for text that is no number, the
    // same value as without a server.
    port_ = _wtoi(reply.c_str());
}

std::wstring TestServer::Url(const std::wstring& path) const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + path;
}

std::wstring TestServer::StorePath(const std::wstring& name) const {
    // With port 5001, "a.txt" becomes store\5001\a.txt under folder_.
    return folder_ + L"store\\" + std::to_wstring(port_) + L"\\" + name;
}
std::wstring TestServer::StaticPath(const std::wstring& name) const {
    return folder_ + L"static\\" + std::to_wstring(port_) + L"\\" + name;
}

bool TestServer::Control(const std::string& json) const {
    std::wstring reply;
    return HttpRequest(L"POST", Url(L"/__control"), json, reply) == 200;
}

std::wstring TestServer::Log() const {
    std::wstring reply;
    HttpRequest(L"GET", Url(L"/__log"), "", reply);
    return reply;
}

int HttpRequest(const wchar_t* method, const std::wstring& url, const std::string& body, std::wstring& reply) {
    Microsoft::WRL::ComPtr<IDispatch> request;
    UniqueBstr verb(SysAllocString(method)), address(ToBstr(url)), text(ToBstr(Utf8ToWide(body)));
    try {
        request = CreateByProgId(L"MSXML2.XMLHttp.3.0");
        // The false turns off asynchronous mode, so send returns only once the exchange has ended
        // and the status can be read straight after.
        Invoke(request.Get(), L"open", DISPATCH_METHOD,
               {TextArgument(verb.get()), TextArgument(address.get()), BoolArgument(false)}, nullptr);
        Invoke(request.Get(), L"send", DISPATCH_METHOD, {TextArgument(text.get())}, nullptr);
    } catch (const WinError&) {
        return -1;  // the request did not go out
    }
    AutoVariant status, replyText;
    // What the request cannot answer stays empty: the caller sees status 0 or an empty reply.
    try {
        Invoke(request.Get(), L"status", DISPATCH_PROPERTYGET, {}, status.get());
    } catch (const WinError&) {
    }
    try {
        Invoke(request.Get(), L"responseText", DISPATCH_PROPERTYGET, {}, replyText.get());
    } catch (const WinError&) {
    }
    reply = replyText.Text();
    return static_cast<int>(status.Long(-1));
}

}  // namespace pelmora::testing
