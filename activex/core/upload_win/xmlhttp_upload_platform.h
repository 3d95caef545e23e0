#pragma once
// The upload engine's platform on Windows: the thread's message queue, the shared error text,
// files through the wide calls, and the platform's XMLHTTP request object driven by member name.
//
// Completions are never handed to the engine from inside the request's own callback: the relay
// only posts a message to a message-only window of this thread, and the engine hears of the
// end when that message is dispatched. So the engine can drop (abort and release) the request
// it was told about, and a request that never ends is ended by a watchdog timer.
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <cstdint>
#include <vector>

#include "activex/core/upload/upload_platform.h"
#include "activex/core/upload/upload_time_limit.h"
#include "activex/core/upload_win/ready_state_relay.h"
#include "common/win/owners.h"

namespace pelmora {

class UploadEngine;

class XmlHttpUploadPlatform final : public UploadPlatform {
public:
    // `owner` is kept alive while the engine runs from a window message (the page may release it
    // meanwhile). Throws WinError when the message window cannot be made.
    explicit XmlHttpUploadPlatform(IUnknown* owner);
    ~XmlHttpUploadPlatform() override;
    XmlHttpUploadPlatform(const XmlHttpUploadPlatform&) = delete;
    XmlHttpUploadPlatform& operator=(const XmlHttpUploadPlatform&) = delete;

    void SetEngine(UploadEngine* engine) { engine_ = engine; }

    void PumpMessages() override;
    void SetErrorText(const std::wstring& text) override;
    std::optional<uint64_t> FileSize(const std::wstring& path) override;
    bool ReadFile(const std::wstring& path, std::string& bytes) override;
    void DropRequest() override;
    std::wstring OpenRequest(uint64_t requestId, const std::wstring& url) override;
    std::wstring SendRequest(const std::wstring& contentType, const std::string& body,
                             uint64_t timeLimitMilliseconds) override;

    // The request time limits, with the environment's settings where it has them:
    // PELMORA_UPLOAD_TIMEOUT_MS the base in milliseconds, PELMORA_UPLOAD_MIN_RATE the floor rate
    // in bytes per second (for tests and for sites with unusually slow lines).
    static UploadTimeLimits TimeLimitsFromEnvironment();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnStateChange();
    void DeliverEnd(bool timedOut);

    IUnknown* owner_;
    UploadEngine* engine_ = nullptr;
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
