#include "test_server.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation.h"
#include "win_handles.h"
#include "common/win/win_text.h"

namespace pelmora::testing {

namespace {

// The Windows path of a Unix path (drive Z: is the Unix root), ending in "\".
std::wstring FolderOfUnixPath(const std::wstring& unixPath) {
    std::wstring folder = L"Z:" + unixPath;
    for (wchar_t& c : folder)
        if (c == L'/') c = L'\\';
    return folder + L"\\";
}

int ReadPort(const std::wstring& folder) {
    int port = 0;
    std::ifstream portFile(std::filesystem::path(folder + L"port"));
    portFile >> port;
    return port;
}

}  // namespace

TestServer::TestServer() {
    wchar_t unixPath[1024] = {};
    if (!GetEnvironmentVariableW(L"PELMORA_TEST_SERVER_DIR", unixPath, 1024)) return;
    folder_ = FolderOfUnixPath(unixPath);
    port_ = ReadPort(folder_);
}

std::unique_ptr<TestServer> TestServer::StartPrivate(const std::wstring& name) {
    std::unique_ptr<TestServer> server(new TestServer(Private{}));
    const std::wstring unixFolder = Utf8ToWide(PELMORA_PRIVATE_SERVERS) + L"/" + name + L"-" +
                                    std::to_wstring(GetCurrentProcessId());
    server->folder_ = FolderOfUnixPath(unixFolder);
    std::error_code ignored;
    std::filesystem::remove_all(server->folder_, ignored);
    std::filesystem::create_directories(server->folder_ + L"static", ignored);
    // Wine starts a Unix program like a Windows one; it outlives a test that crashes by at most
    // --max-seconds.
    std::wstring command = L"/usr/bin/python3 -B " + Utf8ToWide(PELMORA_UPLOAD_SERVER_SCRIPT) + L" --port 0" +
                           L" --store " + unixFolder + L"/store --static " + unixFolder + L"/static" +
                           L" --port-file " + unixFolder + L"/port --silent-seconds 600 --max-seconds 900";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return server;
    UniqueKernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
    server->owned_ = true;
    for (int i = 0; i < 200 && server->port_ == 0; ++i) {
        Sleep(50);
        server->port_ = ReadPort(server->folder_);
    }
    return server;
}

TestServer::~TestServer() {
    if (!owned_) return;
    if (port_) Control(R"({"stop": true})");
    // The stopped server may still be closing its files: a few tries.
    for (int i = 0; i < 50; ++i) {
        std::error_code failed;
        std::filesystem::remove_all(folder_, failed);
        if (!failed) break;
        Sleep(100);
    }
}

std::wstring TestServer::Url(const std::wstring& path) const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + path;
}

std::wstring TestServer::StorePath(const std::wstring& name) const { return folder_ + L"store\\" + name; }
std::wstring TestServer::StaticPath(const std::wstring& name) const { return folder_ + L"static\\" + name; }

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
    if (!CreateByProgId(L"MSXML2.XMLHttp.3.0", request)) return -1;
    UniqueBstr verb(SysAllocString(method)), address(ToBstr(url)), text(ToBstr(Utf8ToWide(body)));
    if (!Invoke(request.Get(), L"open", DISPATCH_METHOD,
                {TextArgument(verb.get()), TextArgument(address.get()), BoolArgument(false)}, nullptr))
        return -1;
    if (!Invoke(request.Get(), L"send", DISPATCH_METHOD, {TextArgument(text.get())}, nullptr)) return -1;
    AutoVariant status, replyText;
    Invoke(request.Get(), L"status", DISPATCH_PROPERTYGET, {}, status.get());
    Invoke(request.Get(), L"responseText", DISPATCH_PROPERTYGET, {}, replyText.get());
    reply = replyText.Text();
    return static_cast<int>(status.Long(-1));
}

}  // namespace pelmora::testing
