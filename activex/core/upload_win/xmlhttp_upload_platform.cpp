/*
 * Adapts the upload engine's platform calls to Windows, mostly as one-line forwards to the message
 * pump, the per-thread state, the file helpers and a single XMLHTTP channel. A request goes
 * through OpenRequest and then SendRequest on that same channel, and its end comes back through
 * the handler that SetEngine installs. SetEngine therefore has to run before any request whose end
 * the engine must hear of.
 */
#include "activex/core/upload_win/xmlhttp_upload_platform.h"

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/upload/upload_engine.h"
#include "common/win/environment.h"
#include "common/win/file_size.h"

namespace pelmora {
UploadTimeLimits XmlHttpUploadPlatform::TimeLimitsFromEnvironment() {
    UploadTimeLimits limits;
    // A setting for which ParseTimeLimitSetting gives no value leaves the default of
    // UploadTimeLimits in place, independently of the other setting.
    if (auto base = ParseTimeLimitSetting(EnvironmentText(L"PELMORA_UPLOAD_TIMEOUT_MS")))
        limits.baseMilliseconds = *base;
    if (auto rate = ParseTimeLimitSetting(EnvironmentText(L"PELMORA_UPLOAD_MIN_RATE")))
        limits.floorBytesPerSecond = *rate;
    return limits;
}

XmlHttpUploadPlatform::XmlHttpUploadPlatform(IUnknown* owner) : channel_(owner, ReplyForm::Text) {}

XmlHttpUploadPlatform::~XmlHttpUploadPlatform() = default;

void XmlHttpUploadPlatform::SetEngine(UploadEngine* engine) {
    // The request id travels with each end, so the engine can tell which request finished.
    channel_.SendEndsTo(engine, [](UploadEngine& to, uint64_t requestId, const PostEnd& end) {
        to.OnRequestFinished(requestId, end.status, end.text);
    });
}

void XmlHttpUploadPlatform::PumpMessages() { ProcessPendingMessages(); }

void XmlHttpUploadPlatform::SetErrorText(const std::wstring& text) { CurrentThreadState().errorText = text; }

std::optional<uint64_t> XmlHttpUploadPlatform::FileSize(const std::wstring& path) { return FileSizeOf(path); }

bool XmlHttpUploadPlatform::ReadFile(const std::wstring& path, std::string& bytes) {
    return ReadFileBytes(path, bytes);
}

void XmlHttpUploadPlatform::DropRequest() { channel_.Drop(); }

std::wstring XmlHttpUploadPlatform::OpenRequest(uint64_t requestId, const std::wstring& url) {
    return channel_.Open(requestId, url);
}

std::wstring XmlHttpUploadPlatform::SendRequest(const std::wstring& contentType, const std::string& body,
                                                uint64_t timeLimitMilliseconds) {
    return channel_.Send(contentType, body, timeLimitMilliseconds);
}

}  // namespace pelmora
