#pragma once
// The upload control's run: sends every file of its list in blocks of `blockSize` bytes, one
// multipart POST per block and one request in flight at a time. The handler answers each block
// with a name; the next block of the file names that answer ("&blockfile="), the last one
// carries "&blockflag=end", and the answer to it is the stored file's name.
//
// Everything runs on the control's thread. A reply only records its outcome and posts the next
// step, which runs later from the message loop, so no step runs inside a request's callback or
// recursively. A file whose block cannot be read whole or built (also for want of memory), whose
// size changed since it was added, or whose request cannot be made or sent, or runs out of time,
// fails like a refused reply: the run goes on with the next file and offers the failed files for
// retry at its end. The server then never gets the end flag for it, so it never stores a file
// made of wrong blocks; of a file that ran out of time it is told to drop the blocks it holds.
//
// Cancel lets go of the request in flight at once and sends the cancel notice for the file; the
// 50 ms timer repaints the changed rows and the totals, and ends the run: the end event, or the
// retry question after failures, or the cancel event after Cancel.
#include <cstdint>
#include <string>
#include <vector>

#include "activex/core/multipart/random_source.h"
#include "activex/core/multipart/text_decoder.h"
#include "activex/core/multipart/text_encoder.h"
#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/blocks/upload_file_record.h"

namespace pelmora {

constexpr int64_t kDefaultBlockSize = 51200;

struct BlockUploadSettings {
    std::wstring sendUrl;
    std::wstring fileType = L"image";
    std::wstring charset = L"utf-8";
    int64_t blockSize = kDefaultBlockSize;  // a value of 0 or less uploads in default-sized blocks
};

struct BlockUploadServices {
    BlockTransport& transport;
    BlockFileSource& files;
    BlockRunClock& clock;
    BlockUploadView& view;
    BlockUploadPage& page;
    const TextEncoder& encoder;
    const TextDecoder& decoder;
    RandomSource& random;
};

class BlockUploadEngine {
public:
    // The services and the list must outlive the engine. The list is the control's own; the
    // engine changes only the run fields of its records.
    BlockUploadEngine(const BlockUploadServices& services, std::vector<UploadFileRecord>& files);
    ~BlockUploadEngine();
    BlockUploadEngine(const BlockUploadEngine&) = delete;
    BlockUploadEngine& operator=(const BlockUploadEngine&) = delete;

    BlockUploadSettings& Settings() { return settings_; }

    // Click of Upload: starts a run unless the list is empty.
    void Start();
    // Click of Cancel: during a run, the request in flight is let go at once and the run stops
    // (the next tick raises OnCancel("upload")); otherwise OnCancel("").
    void Cancel();
    // The request `requestId` reached its end with this status and, when the reply had one, its
    // byte body. Reports of any request but the one awaited are ignored.
    void OnReply(uint64_t requestId, int status, const std::optional<std::string>& body);
    // The request's watchdog ran out: the file failed.
    void OnRequestTimedOut(uint64_t requestId);
    // The step that PostStep asked for.
    void RunPostedStep();
    // A tick of the 50 ms timer.
    void OnTimer();
    // The control goes away: the request is dropped, the timer stopped, and nothing runs any
    // more. May be called from inside one of the engine's own calls (a page's event handler):
    // that call returns without another step, and the engine must stay alive until it has.
    void Shutdown();

    // Each row that is "ok": its path, "::" and its saved name, joined by "|".
    std::wstring UploadedList() const;
    // True from Start until the tick that ends the run.
    bool Running() const { return timerOn_; }
    // True while one of the calls above runs (also while it waits inside a page's event): the
    // engine must not be destroyed then.
    bool InCall() const { return callDepth_ > 0; }
    const BlockUploadTotals& Totals() const { return totals_; }

private:
    // Counts the calls running, for InCall.
    class CallScope {
    public:
        explicit CallScope(int& depth) : depth_(depth) { ++depth_; }
        ~CallScope() { --depth_; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        int& depth_;
    };

    int64_t BlockSize() const;
    void Prepare();
    void Advance();
    void SendNextBlock();
    void StopCancelled();
    void SendCancelNotice(const UploadFileRecord& record);
    bool SendBlock(UploadFileRecord& record);
    void Accept(UploadFileRecord& record, const std::wstring& savedName);
    void Fail(UploadFileRecord& record);
    void PostStep();
    void FinishRun();
    std::wstring RowUrl() const;

    BlockUploadServices services_;
    std::vector<UploadFileRecord>& files_;
    BlockUploadSettings settings_;

    size_t repaintFrom_ = 0;  // first row (0-based) the timer still repaints
    size_t currentRow_ = 0;   // row (0-based) being sent
    int32_t errorCount_ = 0;
    bool cancelRequested_ = false;
    bool runFinished_ = false;
    std::wstring uploadBaseUrl_;
    int64_t blockIndex_ = 1;  // 1-based block of the current file
    int64_t runBlockSize_ = kDefaultBlockSize;
    BlockUploadTotals totals_;
    bool totalsChanged_ = false;

    bool timerOn_ = false;
    bool closed_ = false;  // Shutdown has run
    int callDepth_ = 0;
    bool stepPosted_ = false;
    bool awaiting_ = false;  // request requestId_ is in flight
    uint64_t requestId_ = 0;
};

}  // namespace pelmora
