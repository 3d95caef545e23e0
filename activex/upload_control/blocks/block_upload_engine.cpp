#include "activex/upload_control/blocks/block_upload_engine.h"

#include <algorithm>
#include <exception>
#include <new>

#include "activex/core/general/padded_number.h"
#include "activex/core/multipart/multipart_body.h"
#include "activex/upload_control/blocks/block_reply.h"
#include "activex/upload_control/blocks/url_encoding.h"

namespace pelmora {

namespace {

std::wstring DescriptionOf(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return L"not enough memory for the block";
    const std::string text = failure.what();
    return std::wstring(text.begin(), text.end());
}

}  // namespace

BlockUploadEngine::BlockUploadEngine(const BlockUploadServices& services, std::vector<UploadFileRecord>& files)
    : services_(services), files_(files) {}

BlockUploadEngine::~BlockUploadEngine() { Shutdown(); }

int64_t BlockUploadEngine::BlockSize() const {
    return settings_.blockSize > 0 ? settings_.blockSize : kDefaultBlockSize;
}

void BlockUploadEngine::Start() {
    const CallScope scope(callDepth_);
    if (closed_ || files_.empty() || timerOn_) return;
    services_.view.SetControlsEnabled(false);
    services_.page.OnUpload(L"begin", L"");
    if (closed_) return;  // the page closed the control in its handler
    // The page's handler of "begin" may still change the address and the type.
    uploadBaseUrl_ = settings_.sendUrl + L"&action=mfu" + L"&type=" + settings_.fileType;
    repaintFrom_ = 0;
    timerOn_ = true;
    services_.clock.StartTimer();
    Prepare();
    SendNextBlock();
}

void BlockUploadEngine::Cancel() {
    const CallScope scope(callDepth_);
    if (closed_) return;
    if (!timerOn_) {
        services_.page.OnCancel(L"");
        return;
    }
    cancelRequested_ = true;
    // With no request in flight, the posted step or the next tick stops the run. A request in
    // flight is let go now: a server that does not answer would otherwise hold the run until the
    // request's time limit, minutes for a large block.
    if (!awaiting_) return;
    services_.transport.DropRequest();
    awaiting_ = false;
    StopCancelled();
}

void BlockUploadEngine::Prepare() {
    runFinished_ = false;
    errorCount_ = 0;
    currentRow_ = 0;
    cancelRequested_ = false;
    blockIndex_ = 1;
    totals_ = BlockUploadTotals{};
    // The block size holds for the whole run, so a change of the property meanwhile cannot put
    // the blocks of one file at positions of two sizes.
    runBlockSize_ = BlockSize();
    for (UploadFileRecord& record : files_) {
        if (record.uploadStatus == UploadStatus::Cancel) {
            record.uploadStatus = UploadStatus::Wait;
            record.refreshFlag = true;
        }
        record.blockCount = BlockCountOf(record.fileBytes, runBlockSize_);
        if (record.uploadFlag) {
            ++totals_.totalCount;
            totals_.totalBytes += record.fileBytes;
        }
        if (record.uploadStatus == UploadStatus::Ok) {
            ++totals_.doneCount;
            totals_.doneBytes += record.fileBytes;
        }
    }
    totalsChanged_ = true;
}

void BlockUploadEngine::Advance() {
    if (currentRow_ >= files_.size()) {
        FinishRun();
        return;
    }
    if (cancelRequested_) {
        StopCancelled();
        return;
    }
    UploadFileRecord& current = files_[currentRow_];
    if (current.uploadStatus != UploadStatus::Uploading) {
        blockIndex_ = 1;
        ++currentRow_;
    } else {
        ++blockIndex_;
    }
    SendNextBlock();
}

void BlockUploadEngine::StopCancelled() {
    if (currentRow_ < files_.size()) {
        UploadFileRecord& current = files_[currentRow_];
        if (current.uploadStatus == UploadStatus::Uploading) {
            current.uploadStatus = UploadStatus::Cancel;
            current.refreshFlag = true;
            SendCancelNotice(current);
        }
    }
    FinishRun();
}

void BlockUploadEngine::SendCancelNotice(const UploadFileRecord& record) {
    // Tells the handler to drop the blocks it holds of this file. The extension goes onto the
    // saved name only here.
    std::wstring name;
    std::wstring error;
    if (UrlEncode(services_.encoder, settings_.charset, record.savedName + L"." + record.ext, name, error))
        services_.transport.SendCancelNotice(uploadBaseUrl_ + L"&blockflag=cancel&blockfile=" + name);
}

void BlockUploadEngine::SendNextBlock() {
    while (currentRow_ < files_.size() &&
           (files_[currentRow_].uploadStatus == UploadStatus::Ok || !files_[currentRow_].uploadFlag)) {
        ++currentRow_;
    }
    if (currentRow_ >= files_.size()) {
        FinishRun();
        return;
    }
    UploadFileRecord& record = files_[currentRow_];
    if (blockIndex_ == 1) {
        record.progress = 0;
        record.uploadStatus = UploadStatus::Uploading;
        record.refreshFlag = true;
    }
    services_.transport.DropRequest();
    awaiting_ = false;
    bool sent = false;
    try {
        sent = SendBlock(record);
    } catch (const std::exception& failure) {
        // Reading or building a block failed in a way the steps do not report (no memory for a
        // large block): the file fails as if its request could not be sent.
        services_.transport.DropRequest();
        awaiting_ = false;
        services_.page.SetErrorText(L"XMLHTTP-Send:" + DescriptionOf(failure));
    }
    if (!sent) {
        // The file failed before anything went out: the run goes on from a posted step.
        Fail(record);
        PostStep();
    }
}

std::wstring BlockUploadEngine::RowUrl() const {
    return uploadBaseUrl_ + L"&rnd=" +
           PadNumber(static_cast<int32_t>(currentRow_ + 1), 3, static_cast<int32_t>(files_.size() + 1));
}

bool BlockUploadEngine::SendBlock(UploadFileRecord& record) {
    std::wstring url = RowUrl();
    std::wstring error;
    if (blockIndex_ > 1) {
        std::wstring name;
        if (!UrlEncode(services_.encoder, settings_.charset, record.savedName, name, error)) {
            services_.page.SetErrorText(L"XMLHTTP-Charset:" + error);
            return false;
        }
        url += L"&blockfile=" + name;
    }
    if (blockIndex_ == record.blockCount) url += L"&blockflag=end";

    const int64_t position = (blockIndex_ - 1) * runBlockSize_;
    const int64_t expected = std::min(runBlockSize_, std::max<int64_t>(record.fileBytes - position, 0));
    std::string block;
    int64_t size = -1;
    // A file that changed since it was added, or a short read, would put wrong bytes into the
    // stored file: it fails instead.
    if (!services_.files.ReadBlock(record.filePath, position, expected, block, size, error) ||
        size != record.fileBytes || static_cast<int64_t>(block.size()) != expected) {
        services_.page.SetErrorText(L"XMLHTTP-Read:" + record.filePath);
        return false;
    }

    MultipartBody body(services_.encoder);
    body.SetCharset(settings_.charset);
    body.AddForm(L"originalfile", record.filePath);
    body.AddFile(L"uploadfile", record.filePath, std::move(block));
    MultipartResult built;
    if (!body.Build(services_.random, built, error)) {
        services_.page.SetErrorText(L"XMLHTTP-Charset:" + error);
        return false;
    }
    ++requestId_;
    error = services_.transport.PostBlock(requestId_, url, built.contentType, built.body);
    if (!error.empty()) {
        services_.page.SetErrorText(error);
        return false;
    }
    awaiting_ = true;
    return true;
}

void BlockUploadEngine::OnReply(uint64_t requestId, int status, const std::optional<std::string>& body) {
    const CallScope scope(callDepth_);
    if (closed_ || !awaiting_ || requestId != requestId_ || currentRow_ >= files_.size()) return;
    awaiting_ = false;
    UploadFileRecord& record = files_[currentRow_];
    const auto savedName = AcceptedSavedName(services_.decoder, settings_.charset, status, body);
    if (savedName)
        Accept(record, *savedName);
    else
        Fail(record);
    PostStep();
}

void BlockUploadEngine::OnRequestTimedOut(uint64_t requestId) {
    const CallScope scope(callDepth_);
    if (closed_ || !awaiting_ || requestId != requestId_ || currentRow_ >= files_.size()) return;
    awaiting_ = false;
    services_.transport.DropRequest();
    UploadFileRecord& record = files_[currentRow_];
    services_.page.SetErrorText(L"XMLHTTP-Timeout:" + record.filePath);
    // The run leaves this file: the handler drops the blocks it has stored of it.
    if (!record.savedName.empty()) SendCancelNotice(record);
    Fail(record);
    PostStep();
}

void BlockUploadEngine::Accept(UploadFileRecord& record, const std::wstring& savedName) {
    record.savedName = savedName;
    record.refreshFlag = true;
    if (blockIndex_ < record.blockCount) {
        totals_.currentFileBytes = blockIndex_ * runBlockSize_;
        record.progress = static_cast<double>(totals_.currentFileBytes) / static_cast<double>(record.fileBytes);
    } else {
        record.progress = 100;  // drawn as full
        record.uploadStatus = UploadStatus::Ok;
        totals_.currentFileBytes = 0;
        totals_.doneBytes += record.fileBytes;
        ++totals_.doneCount;
    }
    totalsChanged_ = true;
}

void BlockUploadEngine::Fail(UploadFileRecord& record) {
    ++errorCount_;
    record.savedName.clear();
    record.uploadStatus = UploadStatus::ErrorUpload;
    record.refreshFlag = true;
    totals_.currentFileBytes = 0;
    totalsChanged_ = true;
}

void BlockUploadEngine::PostStep() {
    stepPosted_ = true;
    services_.clock.PostStep();
}

void BlockUploadEngine::RunPostedStep() {
    const CallScope scope(callDepth_);
    if (closed_ || !stepPosted_) return;
    stepPosted_ = false;
    Advance();
}

void BlockUploadEngine::FinishRun() {
    services_.transport.DropRequest();
    awaiting_ = false;
    runFinished_ = true;
}

void BlockUploadEngine::OnTimer() {
    const CallScope scope(callDepth_);
    if (closed_ || !timerOn_) return;
    if (totalsChanged_) {
        totalsChanged_ = false;
        services_.view.ShowTotal(totals_);
    }
    const bool finished = runFinished_;
    const size_t last = std::min(currentRow_ + 1, files_.size());
    for (size_t i = repaintFrom_; i < last; ++i) {
        UploadFileRecord& record = files_[i];
        if (record.uploadFlag && record.refreshFlag) {
            record.refreshFlag = false;
            services_.view.RepaintRow(static_cast<int32_t>(i + 1));
        }
        if (record.uploadStatus == UploadStatus::Ok || record.uploadStatus == UploadStatus::ErrorUpload)
            repaintFrom_ = i + 1;
    }
    if (!finished) return;
    timerOn_ = false;
    services_.clock.StopTimer();
    if (cancelRequested_) {
        services_.view.SetControlsEnabled(true);
        services_.page.OnCancel(L"upload");
        return;
    }
    const wchar_t* flag = L"endall";
    if (errorCount_ > 0) {
        const bool retry = services_.view.AskRetry(errorCount_);
        if (closed_) return;  // closed while the question was open
        if (retry) {
            services_.page.OnUpload(L"retry", L"");
            if (closed_) return;  // the page closed the control in its handler
            repaintFrom_ = 0;
            timerOn_ = true;
            services_.clock.StartTimer();
            Prepare();
            SendNextBlock();
            return;
        }
        flag = L"endapart";
    }
    services_.page.OnUpload(flag, UploadedList());
    services_.view.SetControlsEnabled(true);
}

void BlockUploadEngine::Shutdown() {
    closed_ = true;
    services_.transport.DropRequest();
    awaiting_ = false;
    stepPosted_ = false;
    if (timerOn_) {
        timerOn_ = false;
        services_.clock.StopTimer();
    }
}

std::wstring BlockUploadEngine::UploadedList() const {
    std::wstring list;
    for (const UploadFileRecord& record : files_) {
        if (record.uploadStatus != UploadStatus::Ok) continue;
        if (!list.empty()) list += L"|";
        list += record.filePath + L"::" + record.savedName;
    }
    return list;
}

}  // namespace pelmora
