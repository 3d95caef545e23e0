#include "activex/upload_control/blocks_win/winhttp_block_transport.h"

#include <urlmon.h>
#include <wrl/client.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "activex/upload_control/blocks_win/page_cookies.h"
#include "common/win/browser_agent.h"
#include "common/win/module.h"
#include "common/win/system_text.h"
#include "common/win/win_error.h"

namespace pelmora {

// What a request's callback shares with the control's thread: where to post the steps, and the
// memory the system reads the body from and writes the reply into while a step is pending.
// Fixed before the request starts; freed by the callback when the request's handle has closed.
struct BlockExchange {
    static constexpr DWORD kReadBytes = 8192;

    // Each step is posted as `firstMessage` plus the step's number (below).
    BlockExchange(HWND window, UINT firstMessage, uint64_t requestId, std::string body);
    ~BlockExchange();
    BlockExchange(const BlockExchange&) = delete;
    BlockExchange& operator=(const BlockExchange&) = delete;

    const HWND window;
    const UINT firstMessage;
    const uint64_t requestId;
    const std::string body;
    char buffer[kReadBytes] = {};
};

namespace {

// A request's steps, posted as its exchange's first message plus the step.
constexpr UINT kSent = 0;
constexpr UINT kHeadersIn = 1;
constexpr UINT kRead = 2;  // lParam: the bytes read, 0 at the end of the reply
constexpr UINT kFailed = 3;
constexpr UINT kSteps = 4;
constexpr UINT kBlockMessages = WM_APP + 1;                // the block's steps
constexpr UINT kNoticeMessages = kBlockMessages + kSteps;  // the cancel notices'
constexpr UINT_PTR kWatchdogTimer = 1;
constexpr UINT_PTR kFirstNoticeTimer = 0x100;  // a notice's time limit: this plus its number
constexpr wchar_t kWindowClass[] = L"PelmoraBlockUploadRequests";
// The handler answers a file name: a longer reply is no answer.
constexpr size_t kLongestReply = 1024 * 1024;

std::atomic<long> g_pendingExchanges{0};

// Runs on the system's threads: touches nothing but the exchange, whose fields are fixed, and
// posts. Nothing here throws. A post to a window already gone fails and is meant to.
void CALLBACK OnRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length) noexcept {
    auto* exchange = reinterpret_cast<BlockExchange*>(context);
    if (!exchange) return;  // the request closed before its exchange was attached
    const auto post = [exchange](UINT step, LPARAM value) {
        PostMessageW(exchange->window, exchange->firstMessage + step, static_cast<WPARAM>(exchange->requestId), value);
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

// The headers a request of the control's sends to `url`: the content type, when it has one, and the
// browser's cookies for the address.
std::wstring RequestHeaders(const std::wstring& url, const std::wstring& contentType) {
    std::wstring headers;
    if (!contentType.empty()) headers = L"Content-Type: " + contentType;
    const std::wstring cookies = StoredCookiesFor(url);
    if (!cookies.empty()) headers += (headers.empty() ? L"" : L"\r\n") + (L"Cookie: " + cookies);
    return headers;
}

// The cookies that `request`'s reply sets become the browser's, as for the page's own requests.
void StoreSetCookies(HINTERNET request, const std::wstring& url) {
    for (DWORD index = 0;;) {
        DWORD bytes = 0;  // the header's size with its closing null, asked first
        const DWORD at = index;
        WinHttpQueryHeaders(request, WINHTTP_QUERY_SET_COOKIE, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                            &bytes, &index);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return;  // no more of them
        std::wstring cookie(bytes / sizeof(wchar_t), L'\0');
        index = at;
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_SET_COOKIE, WINHTTP_HEADER_NAME_BY_INDEX, cookie.data(), &bytes,
                                 &index))
            return;
        cookie.resize(bytes / sizeof(wchar_t));
        StoreCookieFrom(url, cookie);
    }
}

}  // namespace

BlockExchange::BlockExchange(HWND window, UINT firstMessage, uint64_t requestId, std::string body)
    : window(window), firstMessage(firstMessage), requestId(requestId), body(std::move(body)) {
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
    notices_.clear();  // a notice still out goes with the control
    Windows::Detach(window_.get());
}

long WinHttpBlockTransport::PendingRequests() { return g_pendingExchanges.load(); }

void WinHttpBlockTransport::DropRequest() {
    watchdog_.Stop();
    // Closing the handle cancels the pending step; its callback frees the exchange once the
    // system is done with it, maybe at once, from here.
    block_.Close();
    url_.clear();
    sentAgain_ = false;
    status_ = 0;
    reply_.clear();
}

std::wstring WinHttpBlockTransport::OpenRequest(const wchar_t* verb, const std::wstring& url, int limit,
                                                std::unique_ptr<BlockExchange> exchange, OwnRequest& into) {
    into.Close();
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
    into.connection.reset(WinHttpConnect(session, host.c_str(), parts.nPort, 0));
    if (!into.connection) return L"XMLHTTP-Open:" + LastErrorText();
    into.request.reset(WinHttpOpenRequest(into.connection.get(), verb, target.c_str(), nullptr, WINHTTP_NO_REFERER,
                                          WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    // A connection of its own that goes when the reply is in: never a kept one, which the server
    // may drop under the request. The cookies are the browser's (RequestHeaders), not a jar of the
    // session's.
    DWORD ownFeatures = WINHTTP_DISABLE_KEEP_ALIVE | WINHTTP_DISABLE_COOKIES;
    BlockExchange* attached = exchange.get();
    if (!into.request ||
        WinHttpSetStatusCallback(into.request.get(), &OnRequestStatus,
                                 WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                                 0) == WINHTTP_INVALID_STATUS_CALLBACK ||
        !WinHttpSetOption(into.request.get(), WINHTTP_OPTION_DISABLE_FEATURE, &ownFeatures, sizeof ownFeatures) ||
        // The caller's timer ends the request; the system's own limits (30 s to answer) must not.
        !WinHttpSetTimeouts(into.request.get(), limit, limit, limit, limit) ||
        !WinHttpSetOption(into.request.get(), WINHTTP_OPTION_CONTEXT_VALUE, &attached, sizeof attached)) {
        const std::wstring failure = L"XMLHTTP-Open:" + LastErrorText();
        into.Close();
        return failure;
    }
    into.exchange = exchange.release();  // the handle's callback frees it from now on
    into.viaProxy = !route.proxy.empty();
    return L"";
}

std::wstring WinHttpBlockTransport::PostBlock(uint64_t requestId, const std::wstring& url,
                                              const std::wstring& contentType, const std::string& body) {
    DropRequest();
    const int limit =
        static_cast<int>(std::min(RequestTimeLimitMilliseconds(limits_, body.size()), kLongestTimeLimitMilliseconds));
    std::wstring failure = OpenRequest(
        L"POST", url, limit, std::make_unique<BlockExchange>(window_.get(), kBlockMessages, requestId, body), block_);
    if (!failure.empty()) return failure;
    requestId_ = requestId;
    url_ = url;

    const std::wstring headers = RequestHeaders(url, contentType);
    ThrowLastErrorIf(!watchdog_.Start(window_.get(), kWatchdogTimer, static_cast<UINT>(limit)),
                     L"SetTimer(block upload watchdog)");
    const DWORD bytes = static_cast<DWORD>(block_.exchange->body.size());
    if (!WinHttpSendRequest(block_.request.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                            const_cast<char*>(block_.exchange->body.data()), bytes, bytes,
                            reinterpret_cast<DWORD_PTR>(block_.exchange))) {
        failure = L"XMLHTTP-Send:" + LastErrorText();
        DropRequest();
        return failure;
    }
    return L"";
}

void WinHttpBlockTransport::OnSent() {
    if (!WinHttpReceiveResponse(block_.request.get(), nullptr)) End(false, false);
}

void WinHttpBlockTransport::OnHeaders() {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(block_.request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        End(false, false);
        return;
    }
    status_ = static_cast<int>(status);
    StoreSetCookies(block_.request.get(), url_);
    if ((status == HTTP_STATUS_DENIED || status == HTTP_STATUS_PROXY_AUTH_REQ) && !sentAgain_ &&
        SendAgainWithLogon(status))
        return;
    if (!ReadMore()) End(false, false);
}

bool WinHttpBlockTransport::SendAgainWithLogon(DWORD status) {
    DWORD schemes = 0;
    DWORD first = 0;
    DWORD target = 0;
    if (!WinHttpQueryAuthSchemes(block_.request.get(), &schemes, &first, &target)) return false;
    // The schemes that prove the logon without giving a password away; Basic and Digest would
    // need one typed in, which the block has nobody to ask.
    const DWORD scheme = (schemes & WINHTTP_AUTH_SCHEME_NEGOTIATE) ? WINHTTP_AUTH_SCHEME_NEGOTIATE
                         : (schemes & WINHTTP_AUTH_SCHEME_NTLM)    ? WINHTTP_AUTH_SCHEME_NTLM
                                                                   : 0;
    const bool mayLogOn = status == HTTP_STATUS_PROXY_AUTH_REQ
                              ? target == WINHTTP_AUTH_TARGET_PROXY && block_.viaProxy  // the proxy the block took
                              : target == WINHTTP_AUTH_TARGET_SERVER && InIntranet(zones_, url_);
    if (!scheme || !mayLogOn) return false;
    // Chosen above: WinHTTP need not judge the address again, and null names mean the logon.
    DWORD policy = WINHTTP_AUTOLOGON_SECURITY_LEVEL_LOW;
    if (!WinHttpSetOption(block_.request.get(), WINHTTP_OPTION_AUTOLOGON_POLICY, &policy, sizeof policy) ||
        !WinHttpSetCredentials(block_.request.get(), target, scheme, nullptr, nullptr, nullptr))
        return false;
    sentAgain_ = true;
    // The headers of the first send stay on the request; the body is still the exchange's.
    const DWORD bytes = static_cast<DWORD>(block_.exchange->body.size());
    if (!WinHttpSendRequest(block_.request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            const_cast<char*>(block_.exchange->body.data()), bytes, bytes,
                            reinterpret_cast<DWORD_PTR>(block_.exchange)))
        End(false, false);
    return true;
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
    reply_.append(block_.exchange->buffer, std::min<DWORD>(bytes, BlockExchange::kReadBytes));
    if (reply_.size() > kLongestReply || !ReadMore()) End(false, false);
}

bool WinHttpBlockTransport::ReadMore() {
    return WinHttpReadData(block_.request.get(), block_.exchange->buffer, BlockExchange::kReadBytes, nullptr) != FALSE;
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
    // Best effort: a notice that cannot be made or sent is dropped, and nothing is told of it.
    const WPARAM id = ++lastNotice_;
    Notice& notice = notices_[id];
    notice.url = url;
    const int limit =
        static_cast<int>(std::min(RequestTimeLimitMilliseconds(limits_, 0), kLongestTimeLimitMilliseconds));
    const std::wstring headers = RequestHeaders(url, L"");
    if (!OpenRequest(L"GET", url, limit, std::make_unique<BlockExchange>(window_.get(), kNoticeMessages, id, ""),
                     notice.own)
             .empty() ||
        !notice.limit.Start(window_.get(), kFirstNoticeTimer + id, static_cast<UINT>(limit)) ||
        !WinHttpSendRequest(notice.own.request.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            static_cast<DWORD>(headers.size()), WINHTTP_NO_REQUEST_DATA, 0, 0,
                            reinterpret_cast<DWORD_PTR>(notice.own.exchange)))
        notices_.erase(id);
}

void WinHttpBlockTransport::OnNoticeStep(WPARAM id, UINT step) {
    const auto notice = notices_.find(id);
    if (notice == notices_.end()) return;
    const HINTERNET request = notice->second.own.request.get();
    // Sent: the answer is waited for. Its headers in: the notice has been taken; its body is not
    // read. Anything else is a failure, which ends it as well.
    if (step == kSent && WinHttpReceiveResponse(request, nullptr)) return;
    if (step == kHeadersIn) StoreSetCookies(request, notice->second.url);
    notices_.erase(notice);  // closing the handles cancels whatever is still pending
}

LRESULT WinHttpBlockTransport::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= kNoticeMessages && message < kNoticeMessages + kSteps) {
        OnNoticeStep(wParam, message - kNoticeMessages);
        return 0;
    }
    switch (message) {
        case WM_TIMER:
            if (wParam == kWatchdogTimer && block_.request) End(true, false);
            if (wParam >= kFirstNoticeTimer) notices_.erase(wParam - kFirstNoticeTimer);  // its time is up
            return 0;
        // A step of a request that was dropped meanwhile is no news.
        case kBlockMessages + kSent:
            if (Awaits(wParam)) OnSent();
            return 0;
        case kBlockMessages + kHeadersIn:
            if (Awaits(wParam)) OnHeaders();
            return 0;
        case kBlockMessages + kRead:
            if (Awaits(wParam)) OnRead(static_cast<DWORD>(lParam));
            return 0;
        case kBlockMessages + kFailed:
            if (Awaits(wParam)) End(false, false);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
