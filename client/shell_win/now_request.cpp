#include "client/shell_win/now_request.h"

#include <windows.h>

#include <string>

#include "client/login/login_url.h"
#include "common/win/browser_agent.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"
#include "common/win/wininet_owners.h"

namespace pelmora::traydesk {
namespace {

// Why not the system's XMLHTTP object, as the web application's own pages would use: some leave a
// GET's body and content type out (Wine's does), and the application expects both.
constexpr wchar_t kHeaders[] = L"Content-Type: application/x-www-form-urlencoded\r\n";
constexpr wchar_t kBody[] = L"POST信息：";

// The answer's text as the XMLHTTP object reads it: UTF-8, or UTF-16 after its byte-order mark.
std::wstring AnswerText(const std::string& bytes) {
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Utf8ToWide(bytes.substr(3));
    return Utf8ToWide(bytes);
}

}  // namespace

std::wstring RequestNow(const std::wstring& url) {
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    ThrowLastErrorIf(!InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts), L"InternetCrackUrl");
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring target(parts.lpszUrlPath, parts.dwUrlPathLength);
    target.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    target = target.substr(0, target.find(L'#'));  // a fragment is no part of the request
    if (target.empty()) target = L"/";

    const UniqueWinInetHandle session(ThrowLastErrorIfNull(
        InternetOpenW(BrowserUserAgent().c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), L"InternetOpen"));
    const UniqueWinInetHandle connection(ThrowLastErrorIfNull(
        InternetConnectW(session.get(), host.c_str(), parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0),
        L"InternetConnect"));
    // The time of now is never an earlier answer kept in the cache.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    const UniqueWinInetHandle request(ThrowLastErrorIfNull(
        HttpOpenRequestW(connection.get(), L"GET", target.c_str(), nullptr, nullptr, nullptr, flags, 0),
        L"HttpOpenRequest"));
    std::string body = WideToUtf8(kBody);
    ThrowLastErrorIf(!HttpSendRequestW(request.get(), kHeaders, static_cast<DWORD>(-1), body.data(),
                                       static_cast<DWORD>(body.size())),
                     L"HttpSendRequest");

    std::string answer;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        ThrowLastErrorIf(!InternetReadFile(request.get(), buffer, sizeof buffer, &read), L"InternetReadFile");
        if (read == 0) break;  // the end of the answer
        answer.append(buffer, read);
    }
    return AnswerText(answer);
}

NowAnswer AskLoginServerForNow(const LoginStore& store) {
    NowAnswer answer;
    answer.plan = PlanOpen(store.Read());
    if (answer.plan.open) answer.text = RequestNow(NowRequestUrl(answer.plan.address));
    return answer;
}

}  // namespace pelmora::traydesk
