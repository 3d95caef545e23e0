#pragma once
// What the block-upload engine needs around it: the HTTP transport, the files, the message
// loop's posted steps and timer, the control's window and the page (events and the thread's
// shared error text). The Windows control implements them; tests use fakes.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

class BlockTransport {
public:
    virtual ~BlockTransport() = default;
    // Forget the request in flight, if any: detach its completion from the engine first, then
    // abort it. Safe to call at any time, also with no request.
    virtual void DropRequest() = 0;
    // Create a request and send an asynchronous POST of `body` to `url` with this content type.
    // "" when it went out; its end comes later, with `requestId`, through
    // BlockUploadEngine::OnReply, or OnRequestTimedOut when its watchdog runs out. Otherwise the
    // complete error text ("XMLHTTP-Create:", "XMLHTTP-Open:" or "XMLHTTP-Send:" and the
    // failure's description), and no end is reported.
    virtual std::wstring PostBlock(uint64_t requestId, const std::wstring& url, const std::wstring& contentType,
                                   const std::string& body) = 0;
    // A GET whose reply and failures are ignored. It does not hold the caller: it may still be out
    // when this returns, and the run goes on (or ends) meanwhile.
    virtual void SendCancelNotice(const std::wstring& url) = 0;
};

class BlockFileSource {
public:
    virtual ~BlockFileSource() = default;
    // Opens `path` for reading, reads at most `count` bytes from `position` into `bytes` and closes
    // it again; `fileSize` is the file's size while it was open. False, with `error` set, when the
    // file cannot be opened, sized or read.
    virtual bool ReadBlock(const std::wstring& path, int64_t position, int64_t count, std::string& bytes,
                           int64_t& fileSize, std::wstring& error) = 0;
};

class BlockRunClock {
public:
    virtual ~BlockRunClock() = default;
    // Have BlockUploadEngine::RunPostedStep called from the message loop soon, not from here.
    virtual void PostStep() = 0;
    // Ticks of BlockUploadEngine::OnTimer every 50 ms, until StopTimer.
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

struct BlockUploadTotals {
    int64_t totalCount = 0;        // files that take part
    int64_t totalBytes = 0;        // their sizes
    int64_t doneCount = 0;         // files stored
    int64_t doneBytes = 0;         // their sizes
    int64_t currentFileBytes = 0;  // bytes of the current file acknowledged so far
};

class BlockUploadView {
public:
    virtual ~BlockUploadView() = default;
    virtual void ShowTotal(const BlockUploadTotals& totals) = 0;
    // Repaint row `row` (1-based) with its progress image and status text.
    virtual void RepaintRow(int32_t row) = 0;
    // Enable or disable every list control together; Cancel stays enabled.
    virtual void SetControlsEnabled(bool enabled) = 0;
    // The modal retry question for `errorCount` failed files: true for Yes.
    virtual bool AskRetry(int32_t errorCount) = 0;
};

class BlockUploadPage {
public:
    virtual ~BlockUploadPage() = default;
    virtual void OnUpload(const std::wstring& flag, const std::wstring& value) = 0;
    virtual void OnCancel(const std::wstring& flag) = 0;
    // Replace the thread's shared error text.
    virtual void SetErrorText(const std::wstring& text) = 0;
};

}  // namespace pelmora
