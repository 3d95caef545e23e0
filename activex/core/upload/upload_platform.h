#pragma once
// What the upload engine needs from the platform: message pumping, the thread's shared error
// text, files, and one asynchronous HTTP request at a time.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

class UploadPlatform {
public:
    virtual ~UploadPlatform() = default;

    // Process the thread's pending window messages once. Page script may run meanwhile and
    // call the object again; the engine copes with that.
    virtual void PumpMessages() = 0;

    // Replace the thread's shared error text.
    virtual void SetErrorText(const std::wstring& text) = 0;

    // Length in bytes of an existing file, or nothing when the path names no file.
    virtual std::optional<uint64_t> FileSize(const std::wstring& path) = 0;
    // The whole file; false when it cannot be read. Throws std::bad_alloc when it does not fit
    // in memory.
    virtual bool ReadFile(const std::wstring& path, std::string& bytes) = 0;

    // Forget the current request, if there is one: stop its completion from reaching the engine and
    // abort it. The engine calls this from inside that request's own completion report, so the
    // request and its callback object must stay alive until that report has returned.
    virtual void DropRequest() = 0;
    // Create a request and open an asynchronous POST to `url`. "" on success, otherwise the
    // complete error text: "XMLHTTP-Create:" or "XMLHTTP-Open:" and the failure's description.
    // The request's end (state 4, or its watchdog) is reported later, with `requestId`, through
    // UploadEngine::OnRequestFinished or UploadEngine::OnRequestTimedOut.
    virtual std::wstring OpenRequest(uint64_t requestId, const std::wstring& url) = 0;
    // Set the content type and send the opened request; its watchdog ends it when it has not
    // ended `timeLimitMilliseconds` after the send. "" on success, otherwise the failure's
    // description (the request may still have gone out). Throws std::bad_alloc, with nothing
    // sent, when the body cannot be handed to the request for lack of memory.
    virtual std::wstring SendRequest(const std::wstring& contentType, const std::string& body,
                                     uint64_t timeLimitMilliseconds) = 0;
};

}  // namespace pelmora
