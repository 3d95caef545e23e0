#include "activex/core/upload_win/xmlhttp_post_channel.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <new>

#include "activex/core/general_win/automation.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/upload/upload_time_limit.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

constexpr UINT kRequestEnded = WM_APP + 1;
constexpr UINT kReleaseRetired = WM_APP + 2;
// How long the objects of a request aborted in flight are kept after their channel has gone.
constexpr UINT kLeftoverMilliseconds = 3000;
constexpr UINT_PTR kWatchdogTimer = 1;
constexpr UINT_PTR kLeftoverTimer = 2;
constexpr wchar_t kWindowClass[] = L"PelmoraUploadMessages";

const wchar_t* const kRequestProgIds[] = {
    L"MSXML2.XMLHttp.3.0", L"MSXML2.XMLHttp", L"Microsoft.XMLHTTP", L"MSXML2.XMLHttp.4.0", L"MSXML2.XMLHttp.5.0",
};

// A SAFEARRAY of bytes in a VARIANT, as XMLHTTP's send takes a binary body.
bool MakeByteArray(const std::string& bytes, VARIANT& out) {
    VariantInit(&out);
    UniqueSafeArray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size())));
    if (!array) return false;
    if (!bytes.empty()) {
        const SafeArrayAccess access(array.get());
        if (!access) return false;
        memcpy(access.data(), bytes.data(), bytes.size());
    }
    out.vt = VT_ARRAY | VT_UI1;
    out.parray = array.release();
    return true;
}

// The bytes of a VARIANT that holds a one-dimensional byte array; nothing for anything else.
std::optional<std::string> ByteArrayOf(const VARIANT& value) {
    if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr || SafeArrayGetDim(value.parray) != 1)
        return std::nullopt;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper)))
        return std::nullopt;
    std::string bytes;
    if (upper < lower) return bytes;
    const SafeArrayAccess access(value.parray);
    if (!access) return std::nullopt;
    bytes.assign(static_cast<const char*>(access.data()), static_cast<size_t>(upper - lower + 1));
    return bytes;
}

std::atomic<long> g_pendingLeftovers{0};

}  // namespace

// The channel while it lives. A channel taken down with a request in flight leaves behind the
// aborted request and its relay, and the window whose timer releases them: releasing a request
// aborted in flight at once, or one turn of the message loop later, lets the system's binding,
// which is still winding down, call into the freed request (it crashes under Wine); a while later
// it is over.
struct XmlHttpPostChannel::WindowState {
    explicit WindowState(XmlHttpPostChannel* channel) : channel(channel) {}
    XmlHttpPostChannel* channel;  // null once the channel has gone
    std::vector<Microsoft::WRL::ComPtr<IUnknown>> leftovers;
    UniqueWindow window;  // the window itself, once the channel has left it the leftovers
};

XmlHttpPostChannel::XmlHttpPostChannel(IUnknown* owner, ReplyForm form) : owner_(owner), form_(form) {
    // The class stays registered for the module's life; the second platform finds it there.
    ThrowLastErrorIf(!Windows::Register(kWindowClass), L"RegisterClassEx(upload messages)");
    auto state = std::make_unique<WindowState>(this);
    window_.reset(ThrowLastErrorIfNull(Windows::CreateMessageWindow(kWindowClass), L"CreateWindowEx(upload messages)"));
    Windows::Adopt(window_.get(), std::move(state));
}

XmlHttpPostChannel::~XmlHttpPostChannel() {
    try {
        Drop();
    } catch (...) {
        // Only growing the list of retired objects can fail (no memory): what did not get into
        // it is released here, its relay already detached.
    }
    watchdog_.Stop();
    WindowState& state = *Windows::Of(window_.get());
    state.channel = nullptr;       // no message that comes from now on reaches the channel
    if (retired_.empty()) return;  // the window goes with the channel, its state with it
    // The window outlives the channel until its timer has released the retired objects. If the
    // thread ends first, they are never released: a leak, never a call into freed memory.
    state.leftovers = std::move(retired_);
    if (!SetTimer(window_.get(), kLeftoverTimer, kLeftoverMilliseconds, nullptr))
        return;  // no timer to be had: released now, with the window
    ++g_pendingLeftovers;
    state.window = std::move(window_);
}

long XmlHttpPostChannel::PendingReleases() { return g_pendingLeftovers.load(); }

void XmlHttpPostChannel::Drop() {
    watchdog_.Stop();
    requestLive_ = false;
    endPosted_ = false;
    if (relay_) {
        relay_->Detach();
        retired_.push_back(relay_);
        relay_.Reset();
    }
    if (request_) {
        retired_.push_back(request_);
        Microsoft::WRL::ComPtr<IDispatch> request = std::move(request_);
        try {
            Invoke(request.Get(), L"abort", DISPATCH_METHOD, {}, nullptr);
        } catch (const WinError&) {
            // Nothing more to do: the request is released unaborted, its relay already detached.
        }
    }
    if (!retired_.empty()) PostMessageW(window_.get(), kReleaseRetired, 0, 0);
}

std::wstring XmlHttpPostChannel::Open(uint64_t requestId, const std::wstring& url) {
    request_.Reset();
    std::wstring createFailure;  // the last ProgID's failure is the one reported
    for (const wchar_t* progId : kRequestProgIds) {
        try {
            request_ = CreateByProgId(progId);
            break;
        } catch (const WinError& error) {
            createFailure = error.description();
        }
    }
    if (!request_) return L"XMLHTTP-Create:" + createFailure;

    requestId_ = requestId;
    requestLive_ = true;
    endPosted_ = false;
    relay_ = ReadyStateRelay::Create([this] { OnStateChange(); });
    std::optional<std::wstring> openFailure;  // the most recent failure wins
    try {
        Invoke(request_.Get(), L"onreadystatechange", DISPATCH_PROPERTYPUT, {DispatchArgument(relay_.Get())}, nullptr);
    } catch (const WinError& error) {
        openFailure = error.description();
    }
    UniqueBstr method(SysAllocString(L"POST"));
    UniqueBstr address(ToBstr(url));
    try {
        Invoke(request_.Get(), L"open", DISPATCH_METHOD,
               {TextArgument(method.get()), TextArgument(address.get()), BoolArgument(true)}, nullptr);
    } catch (const WinError& error) {
        openFailure = error.description();
    }
    if (openFailure) return L"XMLHTTP-Open:" + *openFailure;
    return L"";
}

std::wstring XmlHttpPostChannel::Send(const std::wstring& contentType, const std::string& body,
                                      uint64_t timeLimitMilliseconds) {
    UniqueBstr header(SysAllocString(L"Content-Type"));
    UniqueBstr value(ToBstr(contentType));
    std::wstring failure;  // the most recent failure wins
    try {
        Invoke(request_.Get(), L"setRequestHeader", DISPATCH_METHOD,
               {TextArgument(header.get()), TextArgument(value.get())}, nullptr);
    } catch (const WinError& error) {
        failure = error.description();
    }
    AutoVariant data;                                               // cleared however this ends
    if (!MakeByteArray(body, *data.out())) throw std::bad_alloc();  // nothing has gone out
    // The timer goes first: a failed send may still have gone out and then ends later.
    ThrowLastErrorIf(
        !watchdog_.Start(window_.get(), kWatchdogTimer,
                         static_cast<UINT>(std::min(timeLimitMilliseconds, kLongestTimeLimitMilliseconds))),
        L"SetTimer(upload watchdog)");
    try {
        Invoke(request_.Get(), L"send", DISPATCH_METHOD, {*data}, nullptr);
    } catch (const WinError& error) {
        // The request could not take its own copy of the body: nothing has gone out either.
        if (error.code() == E_OUTOFMEMORY) throw std::bad_alloc();
        failure = error.description();
    }
    return failure;
}

void XmlHttpPostChannel::OnStateChange() {
    if (!requestLive_ || endPosted_ || !request_) return;
    AutoVariant state;
    try {
        Invoke(request_.Get(), L"readyState", DISPATCH_PROPERTYGET, {}, state.get());
    } catch (const WinError&) {
        return;  // a state the request cannot tell is no end yet
    }
    if (state.Long(0) != 4) return;
    endPosted_ = true;
    PostMessageW(window_.get(), kRequestEnded, 0, 0);
}

void XmlHttpPostChannel::DeliverEnd(bool timedOut) {
    if (!requestLive_ || !onEnd_) return;
    watchdog_.Stop();
    requestLive_ = false;
    const uint64_t id = requestId_;
    PostEnd end;
    end.timedOut = timedOut;
    if (!timedOut && request_) {
        AutoVariant statusValue, replyValue;
        // What the request cannot answer stays as it is: status 0, no reply.
        try {
            Invoke(request_.Get(), L"status", DISPATCH_PROPERTYGET, {}, statusValue.get());
            end.status = static_cast<int>(statusValue.Long(0));
        } catch (const WinError&) {
        }
        if (form_ == ReplyForm::Text && end.status == 200) {
            try {
                Invoke(request_.Get(), L"responseText", DISPATCH_PROPERTYGET, {}, replyValue.get());
                end.text = replyValue.Text();
            } catch (const WinError&) {
            }
        }
        if (form_ == ReplyForm::Bytes) {
            try {
                Invoke(request_.Get(), L"responseBody", DISPATCH_PROPERTYGET, {}, replyValue.get());
                end.body = ByteArrayOf(*replyValue);
            } catch (const WinError&) {
            }
        }
    }
    // The page may release the owner while the receiver runs: keep it until we return, also when
    // the receiver throws. Its release may destroy this channel: nothing may touch it then.
    const Microsoft::WRL::ComPtr<IUnknown> owner(owner_);
    const EndHandler onEnd = onEnd_;
    onEnd(id, end);
}

LRESULT XmlHttpPostChannel::HandleMessage(WindowState& state, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kLeftoverTimer && state.window) {
        // Their time is over: the window goes, and its state with the leftovers. Nothing may touch
        // either after.
        state.window.reset();
        --g_pendingLeftovers;
        return 0;
    }
    if (XmlHttpPostChannel* self = state.channel) {
        switch (message) {
            case kRequestEnded:
                self->DeliverEnd(false);
                return 0;
            case WM_TIMER:
                if (wParam == kWatchdogTimer) self->DeliverEnd(true);
                return 0;
            case kReleaseRetired:
                self->retired_.clear();
                return 0;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
