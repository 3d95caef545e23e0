#pragma once
// The block-upload run's transport on Windows: each block is an asynchronous WinHTTP POST on a
// connection of its own, with keep-alive off, so no block ever rides on a kept connection.
//
// Why not the system's XMLHTTP object: when a server drops a kept-alive connection without
// answering, the HTTP stack under that object sends the request again on a new connection by
// itself. A server that had stored the block before dropping then stores it twice, and nothing
// in the request lets either side notice: the file ends too long while the page hears it arrived
// whole. A block on a fresh connection that is dropped fails instead, like any unanswered block.
//
// The request's steps complete on the system's threads; its callback only posts them to a
// message-only window of the control's thread, where each next step is taken and the engine
// hears of the end. Dropping a request closes its handle, which cancels what is pending. The
// cancel notice is a synchronous GET whose answer is ignored.
//
// What the page's own requests get from the browser's HTTP stack, a block gets too: the browser's
// cookies go out with it and those its reply sets go back to the browser; it takes the proxy the
// browser would (block_proxy.h); and a server or proxy that asks for the user's Windows logon
// (Negotiate or NTLM) gets it, as the browser's default settings give it: to a proxy, and to a
// server of the local intranet. The block is then sent once more on the same request: a server
// that answered 401 or 407 has not stored it. A password is never sent for the user.
#include <windows.h>
#include <unknwn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/site_lock_win/address_reading.h"
#include "activex/core/upload/upload_time_limit.h"
#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/blocks_win/block_proxy.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"
#include "common/win/winhttp_owners.h"

namespace pelmora {

class BlockUploadEngine;
struct BlockExchange;

class WinHttpBlockTransport final : public BlockTransport {
public:
    // `owner` (the control) is kept alive while an end is reported. Throws WinError when the
    // message window or the HTTP session cannot be made.
    WinHttpBlockTransport(IUnknown* owner, const UploadTimeLimits& limits,
                          BrowserProxySettings proxy = BrowserProxySettings::ForCurrentUser());
    ~WinHttpBlockTransport() override;
    WinHttpBlockTransport(const WinHttpBlockTransport&) = delete;
    WinHttpBlockTransport& operator=(const WinHttpBlockTransport&) = delete;

    // Where ends go; null stops them.
    void SetEngine(BlockUploadEngine* engine) { engine_ = engine; }
    // Requests whose handles the system has not finished closing, of any transport, live or
    // gone: their callback is the library's code, so the library must stay loaded until none is
    // left.
    static long PendingRequests();

    void DropRequest() override;
    // Failures: "XMLHTTP-Open:" (an address or request that cannot be made) or "XMLHTTP-Send:"
    // and the system's description; the tags are the ones pages already know.
    std::wstring PostBlock(uint64_t requestId, const std::wstring& url, const std::wstring& contentType,
                           const std::string& body) override;
    // Returns once the notice is out (or could not be made); it ends later, by itself.
    void SendCancelNotice(const std::wstring& url) override;
    // Cancel notices that have not ended yet.
    size_t NoticesOut() const { return notices_.size(); }

private:
    // A request on a connection of its own. The request handle closes before its connection.
    struct OwnRequest {
        UniqueInternetHandle connection;
        UniqueInternetHandle request;
        BlockExchange* exchange = nullptr;  // freed by the request handle's callback once it has closed
        bool viaProxy = false;

        // Closing the request handle cancels what is pending on it.
        void Close() {
            exchange = nullptr;
            request.reset();
            connection.reset();
            viaProxy = false;
        }
    };
    struct Notice {
        OwnRequest own;
        WindowTimer limit;  // ends the notice when its server takes too long
        std::wstring url;
    };

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using Windows = WindowClass<WinHttpBlockTransport, &WinHttpBlockTransport::HandleMessage, GuardedCallbackBoundary>;
    // Makes `into` a request of `verb` for `url` by the route the browser would take, whose steps
    // reach this transport through `exchange` from then on, with `limit` as the system's time
    // limits. "" when made; else "XMLHTTP-Open:" and the failure, and `into` holds nothing.
    std::wstring OpenRequest(const wchar_t* verb, const std::wstring& url, int limit,
                             std::unique_ptr<BlockExchange> exchange, OwnRequest& into);
    bool Awaits(WPARAM requestId) const { return block_.request && requestId == static_cast<WPARAM>(requestId_); }
    void OnSent();
    void OnHeaders();
    // On a 401 or 407: the block sent again with the user's logon, when the challenge asks for
    // one the user may give there; false when the answer stands.
    bool SendAgainWithLogon(DWORD status);
    // The session whose requests take `route`, made on first use; null, with the thread's last
    // error set, when it cannot be made.
    HINTERNET SessionFor(const ProxyRoute& route);
    void OnRead(DWORD bytes);
    bool ReadMore();
    // The request in flight ended: it is let go and the engine told.
    void End(bool timedOut, bool answered);
    // A step of cancel notice `id`; a notice already ended is no news.
    void OnNoticeStep(WPARAM id, UINT step);

    IUnknown* owner_;
    UploadTimeLimits limits_;
    BlockUploadEngine* engine_ = nullptr;
    UniqueWindow window_;
    WindowTimer watchdog_;  // ends a request that takes longer than its time limit
    BlockProxyResolver proxies_;
    AddressReader zones_;
    // One per route, kept for the transport's life: with keep-alive off, none keeps a connection.
    std::map<ProxyRoute, UniqueInternetHandle> sessions_;

    // The request in flight.
    OwnRequest block_;
    uint64_t requestId_ = 0;
    std::wstring url_;
    bool sentAgain_ = false;
    int status_ = 0;
    std::string reply_;

    // The cancel notices out, by their own numbers; they go with the transport.
    std::map<WPARAM, Notice> notices_;
    WPARAM lastNotice_ = 0;
};

}  // namespace pelmora
