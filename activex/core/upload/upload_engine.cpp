#include "activex/core/upload/upload_engine.h"

#include <algorithm>
#include <new>

#include "activex/core/general/extensions.h"
#include "activex/core/general/padded_number.h"
#include "activex/core/multipart/multipart_body.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

const wchar_t kSendTag[] = L"XMLHTTP-Send:";
const wchar_t kReadTag[] = L"XMLHTTP-Read:";
const wchar_t kMemoryTag[] = L"XMLHTTP-Memory:";
const wchar_t kTimeoutTag[] = L"XMLHTTP-Timeout:";

// Restores the engine's "loop on the stack" marker however the loop ends.
class LoopScope {
public:
    LoopScope(uint64_t& slot, uint64_t generation) : slot_(slot), saved_(slot) { slot_ = generation; }
    ~LoopScope() { slot_ = saved_; }
    LoopScope(const LoopScope&) = delete;
    LoopScope& operator=(const LoopScope&) = delete;

private:
    uint64_t& slot_;
    const uint64_t saved_;
};

}  // namespace

UploadEngine::UploadEngine(UploadPlatform& platform, const TextEncoder& encoder, RandomSource& random)
    : platform_(platform), encoder_(encoder), random_(random) {}

void UploadEngine::BeginProducing() {
    EndRun();
    counter_ = 0;
    done_ = false;
    originalFiles_.clear();
    savedFiles_.clear();
    fileErrors_.clear();
    requestError_.clear();
}

void UploadEngine::LocalUpload(const std::wstring& html) {
    platform_.SetErrorText(L"");
    body_ = CleanLocalAnchorLinks(html);
    StartUpload(UploadMode::Local);
}

void UploadEngine::StartUpload(UploadMode mode) {
    BeginProducing();
    mode_ = mode;
    const uint64_t generation = generation_;
    CollectLocalFiles(generation);
    if (generation == generation_) Run(generation);
}

// The list starts empty: BeginProducing cleared it.
void UploadEngine::CollectLocalFiles(uint64_t generation) {
    if (mode_ == UploadMode::None) return;
    for (const RegExpMatch& match : RegExecute(body_, ReferencePattern(mode_))) {
        platform_.PumpMessages();
        if (generation != generation_) return;  // the page started another run meanwhile
        std::wstring value = ReferenceValue(mode_, match.value);
        if (std::find(files_.begin(), files_.end(), value) == files_.end()) files_.push_back(std::move(value));
    }
}

// Files that are skipped, and requests that end inside the call that sent them, are taken one
// after another here rather than by nested calls.
void UploadEngine::Run(uint64_t generation) {
    const LoopScope scope(loopGeneration_, generation);
    while (generation == generation_) {
        const Step step = UploadNextFile(generation);
        if (step == Step::Skipped) continue;
        if (step == Step::Posted && !awaiting_) continue;  // already answered
        return;
    }
}

UploadEngine::Step UploadEngine::UploadNextFile(uint64_t generation) {
    platform_.PumpMessages();
    if (generation != generation_) return Step::Abandoned;
    ++counter_;
    const size_t n = files_.size();
    if (counter_ == 1) {
        done_ = false;
        answers_.assign(n, L"");
    }
    if (static_cast<size_t>(counter_) > n) {
        FinishUpload();
        return Step::Finished;
    }
    const std::wstring url = settings_.sendUrl + L"&rnd=" + PadNumber(counter_, 3, static_cast<int32_t>(n) + 1);
    const std::wstring path = LocalPathOfValue(mode_, files_[counter_ - 1], settings_.workFolder);
    return PostLocalFile(path, url);
}

UploadEngine::Step UploadEngine::PostLocalFile(const std::wstring& rawPath, const std::wstring& url) {
    const std::wstring path = DecodeLocalPath(rawPath);
    answers_[counter_ - 1].clear();
    if (!HasExtension(path, settings_.extensionList)) return Step::Skipped;
    const std::optional<uint64_t> size = platform_.FileSize(path);
    if (!size || !FitsSizeLimit(*size, settings_.sizeLimitKb)) return Step::Skipped;

    DropRequest();
    // The previous request's failure no longer applies; the run's file failures wait for its end.
    requestError_.clear();
    platform_.SetErrorText(L"");

    // The whole body is ready before a request is made. A file that cannot be read or does not
    // fit in memory fails alone; a character set the system cannot convert at all stops the run
    // (characters a known set cannot hold become "?").
    MultipartResult body;
    body.body = std::move(spareBody_);  // the previous request's buffer, reused
    try {
        std::string bytes;
        if (!platform_.ReadFile(path, bytes)) return FileFailed(kReadTag, path);
        MultipartBody builder(encoder_);
        builder.SetCharset(settings_.charset);
        builder.AddForm(L"originalfile", path);
        builder.AddFile(L"uploadfile", path, std::move(bytes));
        std::wstring error;
        if (!builder.Build(random_, body, error)) {
            ShowErrors(kSendTag + error);
            return Step::Stopped;
        }
    } catch (const std::bad_alloc&) {
        return FileFailed(kMemoryTag, path);
    }  // the builder's copy of the file is gone before the request takes its own

    const uint64_t requestId = ++lastRequestId_;
    const std::wstring openError = platform_.OpenRequest(requestId, url);
    if (!openError.empty()) {
        ShowErrors(openError);
        DropRequest();
        return Step::Stopped;
    }
    postedPath_ = path;
    awaiting_ = true;
    std::wstring sendError;
    try {
        sendError = platform_.SendRequest(body.contentType, body.body,
                                          RequestTimeLimitMilliseconds(settings_.timeLimits, body.body.size()));
    } catch (const std::bad_alloc&) {
        DropRequest();
        return FileFailed(kMemoryTag, path);
    }
    // The request holds its own copy now; ours waits for the next file's body.
    spareBody_ = std::move(body.body);
    // A failed send may still have gone out; its end then continues the run.
    if (!sendError.empty()) ShowErrors(kSendTag + sendError);
    return Step::Posted;
}

UploadEngine::Step UploadEngine::FileFailed(const wchar_t* tag, const std::wstring& path) {
    fileErrors_.push_back(tag + path);
    return Step::Skipped;
}

void UploadEngine::ShowErrors(const std::wstring& requestFailure) {
    requestError_ = requestFailure;
    std::wstring text;
    for (const std::wstring& error : fileErrors_) text += (text.empty() ? L"" : L"|") + error;
    if (!requestFailure.empty()) text += (text.empty() ? L"" : L"|") + requestFailure;
    platform_.SetErrorText(text);
}

void UploadEngine::OnRequestFinished(uint64_t requestId, int status, const std::wstring& responseText) {
    if (!awaiting_ || requestId != lastRequestId_) return;
    awaiting_ = false;
    if (counter_ >= 1 && static_cast<size_t>(counter_) <= answers_.size())
        answers_[counter_ - 1] = status == 200 ? RemoveCrLfPairs(responseText) : L"";
    if (loopGeneration_ == generation_) return;  // the loop that sent it is still running and goes on
    Run(generation_);
}

void UploadEngine::OnRequestTimedOut(uint64_t requestId) {
    if (!awaiting_ || requestId != lastRequestId_) return;
    fileErrors_.push_back(kTimeoutTag + postedPath_);
    OnRequestFinished(requestId, 0, L"");
}

void UploadEngine::FinishUpload() {
    DropRequest();
    originalFiles_.clear();
    savedFiles_.clear();
    bool first = true;
    for (size_t i = 0; i < files_.size(); ++i) {
        const std::wstring& address = answers_[i];
        if (address.empty()) continue;
        body_ = RewriteReferences(mode_, body_, files_[i], address);
        if (!first) {
            originalFiles_ += L"|";
            savedFiles_ += L"|";
        }
        first = false;
        originalFiles_ += StoredName(files_[i]);
        savedFiles_ += address;
    }
    files_.clear();
    answers_.clear();
    spareBody_ = std::string();
    if (!fileErrors_.empty()) ShowErrors(requestError_);
    done_ = true;
}

void UploadEngine::DropRequest() {
    awaiting_ = false;
    platform_.DropRequest();
}

void UploadEngine::EndRun() {
    ++generation_;
    DropRequest();
    files_.clear();
    answers_.clear();
    spareBody_ = std::string();
}

void UploadEngine::Release() {
    EndRun();
    fileErrors_.clear();
}

}  // namespace pelmora
