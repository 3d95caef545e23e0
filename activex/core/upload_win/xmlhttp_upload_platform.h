#pragma once
// The upload engine's platform on Windows: the thread's message queue, the shared error text,
// files through the wide calls, and the platform's XMLHTTP request through XmlHttpPostChannel,
// which reports each end from a window message of its own, never from the request's callback.
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <cstdint>

#include "activex/core/upload/upload_platform.h"
#include "activex/core/upload/upload_time_limit.h"
#include "activex/core/upload_win/xmlhttp_post_channel.h"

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

    void SetEngine(UploadEngine* engine);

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
    XmlHttpPostChannel channel_;
};

}  // namespace pelmora
