#pragma once
// One asynchronous XMLHTTP POST at a time, for the engines that upload: the request object
// driven by member name, its ready-state relay, a message-only window and a watchdog timer.
//
// The end of a request is never reported from inside the request's own callback: the relay only
// posts a message to the window, and the end is reported when that message is dispatched. So the
// receiver may drop (abort and release) the request it was told about, and a request that never
// ends (a refused port under Wine) is ended by the watchdog.
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/upload_win/ready_state_relay.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora {

struct PostEnd {
    bool timedOut = false;
    int status = 0;                   // 0 when the request could not tell
    std::wstring text;                // responseText of a status 200 (ReplyForm::Text)
    std::optional<std::string> body;  // responseBody when it was a byte array (ReplyForm::Bytes)
};

enum class ReplyForm { Text, Bytes };

class XmlHttpPostChannel {
public:
    using EndHandler = std::function<void(uint64_t requestId, const PostEnd& end)>;

    // `owner` is kept alive while an end is reported (the page may release it meanwhile). Throws
    // WinError when the message window cannot be made.
    XmlHttpPostChannel(IUnknown* owner, ReplyForm form);
    // Drops the request in flight; the aborted request is released from a message once its
    // callbacks are over, after the channel has gone.
    ~XmlHttpPostChannel();
    // Requests of channels already gone still waiting for that message (the library must stay
    // loaded until they are released).
    static long PendingReleases();
    XmlHttpPostChannel(const XmlHttpPostChannel&) = delete;
    XmlHttpPostChannel& operator=(const XmlHttpPostChannel&) = delete;

    // Where ends go: a request that timed out to `engine->OnRequestTimedOut(requestId)`, any other
    // end to `onEnd(*engine, requestId, end)`. No engine (the default) drops them.
    template <typename Engine, typename OnEnd>
    void SendEndsTo(Engine* engine, OnEnd onEnd) {
        if (!engine) {
            onEnd_ = nullptr;
            return;
        }
        onEnd_ = [engine, onEnd](uint64_t requestId, const PostEnd& end) {
            if (end.timedOut)
                engine->OnRequestTimedOut(requestId);
            else
                onEnd(*engine, requestId, end);
        };
    }

    // Forget the current request, if there is one: its relay is detached first, then it is
    // aborted; both are released later, once their callbacks are over.
    void Drop();
    // Create a request and open an asynchronous POST to `url`. "" on success, otherwise the
    // complete error text: "XMLHTTP-Create:" or "XMLHTTP-Open:" and the failure's description.
    std::wstring Open(uint64_t requestId, const std::wstring& url);
    // Set the content type and send the opened request; the watchdog ends it when it has not
    // ended `timeLimitMilliseconds` after the send. "" on success, otherwise the failure's
    // description (the request may still have gone out). Throws std::bad_alloc, with nothing
    // sent, when the body cannot be handed to the request for lack of memory.
    std::wstring Send(const std::wstring& contentType, const std::string& body, uint64_t timeLimitMilliseconds);

private:
    // What the message window serves; the window owns it.
    struct WindowState;
    static LRESULT HandleMessage(WindowState& state, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using Windows =
        WindowClass<WindowState, &XmlHttpPostChannel::HandleMessage, GuardedCallbackBoundary, WindowObject::kOwned>;
    void OnStateChange();
    void DeliverEnd(bool timedOut);

    IUnknown* owner_;
    ReplyForm form_;
    EndHandler onEnd_;
    UniqueWindow window_;
    WindowTimer watchdog_;  // ends a request that never ends
    Microsoft::WRL::ComPtr<IDispatch> request_;
    Microsoft::WRL::ComPtr<ReadyStateRelay> relay_;
    std::vector<Microsoft::WRL::ComPtr<IUnknown>> retired_;  // released once their callbacks are over
    uint64_t requestId_ = 0;
    bool requestLive_ = false;
    bool endPosted_ = false;
};

}  // namespace pelmora
