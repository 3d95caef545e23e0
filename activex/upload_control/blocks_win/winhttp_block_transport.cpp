#include "activex/upload_control/blocks_win/winhttp_block_transport.h"

#include <urlmon.h>
#include <wrl/client.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/http_get_win/xml_http_fetcher.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "activex/upload_control/blocks_win/page_cookies.h"
#include "common/win/module.h"
#include "common/win/system_text.h"
#include "common/win/win_error.h"

namespace pelmora {

// What a request's callback shares with the control's thread: where to post the steps, and the
// memory the system reads the body from and writes the reply into while a step is pending.
// Fixed before the request starts; freed by the callback when the request's handle has closed.
struct BlockExchange {
    static constexpr DWORD kReadBytes = 8192;

    BlockExchange(HWND window, uint64_t requestId, std::string body);
    ~BlockExchange();
    BlockExchange(const BlockExchange&) = delete;
    BlockExchange& operator=(const BlockExchange&) = delete;

    const HWND window;
    const uint64_t requestId;
    const std::string body;
    char buffer[kReadBytes] = {};
};

namespace {

constexpr UINT kSent = WM_APP + 1;
constexpr UINT kHeadersIn = WM_APP + 2;
constexpr UINT kRead = WM_APP + 3;  // lParam: the bytes read, 0 at the end of the reply
constexpr UINT kFailed = WM_APP + 4;
constexpr UINT_PTR kWatchdogTimer = 1;
constexpr wchar_t kWindowClass[] = L"PelmoraBlockUploadRequests";
// The handler answers a file name: a longer reply is no answer.
constexpr size_t kLongestReply = 1024 * 1024;
constexpr char kFallbackUserAgent[] = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT)";

std::atomic<long> g_pendingExchanges{0};

// Runs on the system's threads: touches nothing but the exchange, whose fields are fixed, and
// posts. Nothing here throws. A post to a window already gone fails and is meant to.
void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length) noexcept {
    auto* exchange = reinterpret_cast<BlockExchange*>(context);
    if (!exchange) return;  // the request closed before its exchange was attached
    const auto post = [exchange](UINT message, LPARAM value) {
        PostMessageW(exchange->window, message, static_cast<WPARAM>(exchange->requestId), value);
    };
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
            post(kSent, 0);
            break;
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            post(kHeadersIn, 0);
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            post(kRead, static_cast<LPARAM>(length));
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            post(kFailed, static_cast<LPARAM>(static_cast<const WINHTTP_ASYNC_RESULT*>(information)->dwError));
            break;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            delete exchange;  // the last call for this request
            break;
    }
}

// The user agent of the system's browser, which the page's own requests carry.
std::wstring BrowserUserAgent() {
    char agent[512] = {};
    DWORD size = sizeof agent;
    const std::string text = SUCCEEDED(ObtainUserAgentString(0, agent, &size)) ? agent : kFallbackUserAgent;
    return std::wstring(text.begin(), text.end());  // ASCII by definition of the header
}

// A session whose requests go out by `route`; none, with the thread's last error set, when it
// cannot be made.
UniqueInternetHandle OpenSession(const ProxyRoute& route) {
    const std::wstring agent = BrowserUserAgent();
    const bool viaProxy = !route.proxy.empty();
    UniqueInternetHandle session(WinHttpOpen(
        agent.c_str(), viaProxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY,
        viaProxy ? route.proxy.c_str() : WINHTTP_NO_PROXY_NAME,
        viaProxy && !route.bypass.empty() ? route.bypass.c_str() : WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    return session;
}

// The user's logon goes to the local intranet only, as the browser's default settings give it.
bool InIntranet(const AddressReader& zones, const std::wstring& url) {
    const std::optional<int> zone = zones.Read(url).zone;
    return zone && (*zone == URLZONE_LOCAL_MACHINE || *zone == URLZONE_INTRANET);
}

std::wstring LastErrorText() { return SystemErrorText(HRESULT_FROM_WIN32(GetLastError())); }

}  // namespace

BlockExchange::BlockExchange(HWND window, uint64_t requestId, std::string body)
    : window(window), requestId(requestId), body(std::move(body)) {
    ++g_pendingExchanges;
}

BlockExchange::~BlockExchange() { --g_pendingExchanges; }

WinHttpBlockTransport::WinHttpBlockTransport(IUnknown* owner, const UploadTimeLimits& limits,
                                             BrowserProxySettings proxy)
    : owner_(owner), limits_(limits), proxies_(std::move(proxy)) {
    // The direct route's session at once: a transport that cannot make one fails here, not later.
    ThrowLastErrorIf(!SessionFor(ProxyRoute{}), L"WinHttpOpen(block upload)");
    // The class stays registered for the module's life; the second transport finds it there.
    ThrowLastErrorIf(!Windows::Register(kWindowClass), L"RegisterClassEx(block upload requests)");
    window_.reset(
        ThrowLastErrorIfNull(Windows::CreateMessageWindow(kWindowClass), L"CreateWindowEx(block upload requests)"));
    Windows::Attach(window_.get(), this);
}

WinHttpBlockTransport::~WinHttpBlockTransport() {
    DropRequest();
    Windows::Detach(window_.get());
}

long WinHttpBlockTransport::PendingRequests() { return g_pendingExchanges.load(); }

void WinHttpBlockTransport::DropRequest() {
    watchdog_.Stop();
    // Closing the handle cancels the pending step; its callback frees the exchange once the
    // system is done with it, maybe at once, from here.
    exchange_ = nullptr;
    request_.reset();
    connection_.reset();
    url_.clear();
    viaProxy_ = false;
    sentAgain_ = false;
    status_ = 0;
    reply_.clear();
}

std::wstring WinHttpBlockTransport::PostBlock(uint64_t requestId, const std::wstring& url,
                                              const std::wstring& contentType, const std::string& body) {
    DropRequest();
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
        return L"XMLHTTP-Open:" + LastErrorText();
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring target(parts.lpszUrlPath, parts.dwUrlPathLength);
    target.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    target = target.substr(0, target.find(L'#'));  // the fragment stays with the page
    if (target.empty()) target = L"/";

    // The proxy is chosen by the session the connection is made in, one per route. (Setting it on
    // the request instead is not followed by every WinHTTP: Wine's takes the option and ignores it.)
    const ProxyRoute route = proxies_.RouteFor(url);
    const HINTERNET session = SessionFor(route);
    if (!session) return L"XMLHTTP-Open:" + LastErrorText();
    connection_.reset(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
    if (!connection_) return L"XMLHTTP-Open:" + LastErrorText();
    request_.reset(WinHttpOpenRequest(connection_.get(), L"POST", target.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    // A connection of its own that goes when the reply is in: never a kept one, which the server
    // may drop under the block. The cookies are the browser's (below), not a jar of the session's.
    DWORD ownFeatures = WINHTTP_DISABLE_KEEP_ALIVE | WINHTTP_DISABLE_COOKIES;
    const int limit =
        static_cast<int>(std::min(RequestTimeLimitMilliseconds(limits_, body.size()), kLongestTimeLimitMilliseconds));
    if (!request_ ||
        WinHttpSetStatusCallback(request_.get(), &OnRequestStatus,
                                 WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                                 0) == WINHTTP_INVALID_STATUS_CALLBACK ||
        !WinHttpSetOption(request_.get(), WINHTTP_OPTION_DISABLE_FEATURE, &ownFeatures, sizeof ownFeatures) ||
        // The watchdog below ends the request; the system's own limits (30 s to answer) must not.
        !WinHttpSetTimeouts(request_.get(), limit, limit, limit, limit)) {
        const std::wstring failure = L"XMLHTTP-Open:" + LastErrorText();
        DropRequest();
        return failure;
    }
    auto exchange = std::make_unique<BlockExchange>(window_.get(), requestId, body);
    BlockExchange* attached = exchange.get();
    if (!WinHttpSetOption(request_.get(), WINHTTP_OPTION_CONTEXT_VALUE, &attached, sizeof attached)) {
        const std::wstring failure = L"XMLHTTP-Open:" + LastErrorText();
        DropRequest();
        return failure;
    }
    exchange_ = exchange.release();  // the handle's callback frees it from now on
    requestId_ = requestId;
    url_ = url;
    viaProxy_ = !route.proxy.empty();

    std::wstring headers = L"Content-Type: " + contentType;
    const std::wstring cookies = StoredCookiesFor(url);
    if (!cookies.empty()) headers += L"\r\nCookie: " + cookies;
    ThrowLastErrorIf(!watchdog_.Start(window_.get(), kWatchdogTimer, static_cast<UINT>(limit)),
                     L"SetTimer(block upload watchdog)");
    const DWORD bytes = static_cast<DWORD>(exchange_->body.size());
    if (!WinHttpSendRequest(request_.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                            const_cast<char*>(exchange_->body.data()), bytes, bytes,
                            reinterpret_cast<DWORD_PTR>(exchange_))) {
        const std::wstring failure = L"XMLHTTP-Send:" + LastErrorText();
        DropRequest();
        return failure;
    }
    return L"";
}

void WinHttpBlockTransport::OnSent() {
    if (!WinHttpReceiveResponse(request_.get(), nullptr)) End(false, false);
}

void WinHttpBlockTransport::OnHeaders() {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        End(false, false);
        return;
    }
    status_ = static_cast<int>(status);
    StoreSetCookies();
    if ((status == HTTP_STATUS_DENIED || status == HTTP_STATUS_PROXY_AUTH_REQ) && !sentAgain_ &&
        SendAgainWithLogon(status))
        return;
    if (!ReadMore()) End(false, false);
}

bool WinHttpBlockTransport::SendAgainWithLogon(DWORD status) {
    DWORD schemes = 0;
    DWORD first = 0;
    DWORD target = 0;
    if (!WinHttpQueryAuthSchemes(request_.get(), &schemes, &first, &target)) return false;
    // The schemes that prove the logon without giving a password away; Basic and Digest would
    // need one typed in, which the block has nobody to ask.
    const DWORD scheme = (schemes & WINHTTP_AUTH_SCHEME_NEGOTIATE) ? WINHTTP_AUTH_SCHEME_NEGOTIATE
                         : (schemes & WINHTTP_AUTH_SCHEME_NTLM)    ? WINHTTP_AUTH_SCHEME_NTLM
                                                                   : 0;
    const bool mayLogOn = status == HTTP_STATUS_PROXY_AUTH_REQ
                              ? target == WINHTTP_AUTH_TARGET_PROXY && viaProxy_  // the proxy the block took
                              : target == WINHTTP_AUTH_TARGET_SERVER && InIntranet(zones_, url_);
    if (!scheme || !mayLogOn) return false;
    // Chosen above: WinHTTP need not judge the address again, and null names mean the logon.
    DWORD policy = WINHTTP_AUTOLOGON_SECURITY_LEVEL_LOW;
    if (!WinHttpSetOption(request_.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &policy, sizeof policy) ||
        !WinHttpSetCredentials(request_.get(), target, scheme, nullptr, nullptr, nullptr))
        return false;
    sentAgain_ = true;
    // The headers of the first send stay on the request; the body is still the exchange's.
    const DWORD bytes = static_cast<DWORD>(exchange_->body.size());
    if (!WinHttpSendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, const_cast<char*>(exchange_->body.data()),
                            bytes, bytes, reinterpret_cast<DWORD_PTR>(exchange_)))
        End(false, false);
    return true;
}

void WinHttpBlockTransport::StoreSetCookies() const {
    for (DWORD index = 0;;) {
        DWORD bytes = 0;  // the header's size with its closing null, asked first
        const DWORD at = index;
        WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_SET_COOKIE, WINHTTP_HEADER_NAME_BY_INDEX,
                            WINHTTP_NO_OUTPUT_BUFFER, &bytes, &index);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;  // no more of them
        std::wstring cookie(bytes / sizeof(wchar_t), L'\0');
        index = at;
        if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_SET_COOKIE, WINHTTP_HEADER_NAME_BY_INDEX, cookie.data(),
                                 &bytes, &index))
            return;
        cookie.resize(bytes / sizeof(wchar_t));
        StoreCookieFrom(url_, cookie);
    }
}

HINTERNET WinHttpBlockTransport::SessionFor(const ProxyRoute& route) {
    UniqueInternetHandle& session = sessions_[route];
    if (!session) session = OpenSession(route);  // one that failed is tried again next time
    return session.get();
}

void WinHttpBlockTransport::OnRead(DWORD bytes) {
    if (bytes == 0) {
        End(false, true);
        return;
    }
    reply_.append(exchange_->buffer, std::min<DWORD>(bytes, BlockExchange::kReadBytes));
    if (reply_.size() > kLongestReply || !ReadMore()) End(false, false);
}

bool WinHttpBlockTransport::ReadMore() {
    return WinHttpReadData(request_.get(), exchange_->buffer, BlockExchange::kReadBytes, nullptr) != FALSE;
}

void WinHttpBlockTransport::End(bool timedOut, bool answered) {
    const uint64_t id = requestId_;
    const int status = answered ? status_ : 0;
    std::optional<std::string> reply;
    if (answered) reply = std::move(reply_);
    DropRequest();
    if (!engine_) return;
    // The page may release the owner while the engine runs: keep it until we return. Its release
    // may destroy this transport: nothing may touch it then.
    const Microsoft::WRL::ComPtr<IUnknown> owner(owner_);
    BlockUploadEngine* engine = engine_;
    if (timedOut)
        engine->OnRequestTimedOut(id);
    else
        engine->OnReply(id, status, reply);
}

void WinHttpBlockTransport::SendCancelNotice(const std::wstring& url) {
    // Best effort: the answer does not matter and a failure leaves nothing to do.
    try {
        XmlHttpFetcher().GetRemotePage(url);
    } catch (const WinError&) {
    }
}

LRESULT WinHttpBlockTransport::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == kWatchdogTimer && request_) End(true, false);
            return 0;
        // A step of a request that was dropped meanwhile is no news.
        case kSent:
            if (Awaits(wParam)) OnSent();
            return 0;
        case kHeadersIn:
            if (Awaits(wParam)) OnHeaders();
            return 0;
        case kRead:
            if (Awaits(wParam)) OnRead(static_cast<DWORD>(lParam));
            return 0;
        case kFailed:
            if (Awaits(wParam)) End(false, false);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
