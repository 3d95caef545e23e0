#pragma once
// Stand-ins for the block-upload engine's seams: files in memory, a handler that reassembles
// the blocks as the web application's upload handler would, a message loop of posted steps and
// timer ticks, and a page that writes down what it sees.
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "activex/core/multipart/text_encoder.h"
#include "activex/upload_control/blocks/block_upload_seams.h"

namespace pelmora::testing_support {

class MemoryFiles final : public BlockFileSource {
public:
    std::map<std::wstring, std::string> contents;
    std::set<std::wstring> outOfMemory;  // reading these throws std::bad_alloc, as a block buffer can

    bool ReadBlock(const std::wstring& path, int64_t position, int64_t count, std::string& bytes, int64_t& fileSize,
                   std::wstring& error) override {
        if (outOfMemory.count(path) > 0) throw std::bad_alloc();
        const auto found = contents.find(path);
        if (found == contents.end()) {
            error = L"Error opening file.";
            return false;
        }
        fileSize = static_cast<int64_t>(found->second.size());
        bytes = position < fileSize ? found->second.substr(static_cast<size_t>(position), static_cast<size_t>(count))
                                    : std::string();
        return true;
    }
};

// Another encoder's answers, except that encoding `outOfMemoryOn` throws std::bad_alloc, as
// building a large block's body can.
class StrainedEncoder final : public TextEncoder {
public:
    explicit StrainedEncoder(const TextEncoder& inner) : inner_(inner) {}
    std::wstring outOfMemoryOn;

    bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                std::wstring& error) const override {
        if (!outOfMemoryOn.empty() && text == outOfMemoryOn) throw std::bad_alloc();
        return inner_.Encode(charset, text, bytes, error);
    }

private:
    const TextEncoder& inner_;
};

struct PostedBlock {
    uint64_t requestId;
    std::wstring url;
    std::string block;  // the bytes of the "uploadfile" part
    std::string originalFile;
};

// The handler's side: a first block opens a partial file "partN" and is answered with its name;
// a later block names it in "&blockfile=" and is appended; the block with "&blockflag=end" stores
// the whole file as "fileN" and is answered with that name. A cancel notice drops the partial file.
class BlockServer final : public BlockTransport {
public:
    std::wstring base;                        // the run's base address
    std::vector<PostedBlock> posts;           // every block that went out, in order
    std::vector<std::wstring> cancelNotices;  // their address after `base`
    std::map<std::wstring, std::string> partial;
    std::map<std::wstring, std::string> stored;
    std::optional<PostedBlock> inFlight;
    std::wstring sendFailure;  // when set, PostBlock fails with it
    int drops = 0;

    void DropRequest() override {
        ++drops;
        inFlight.reset();
    }

    std::wstring PostBlock(uint64_t requestId, const std::wstring& url, const std::wstring& contentType,
                           const std::string& body) override {
        if (!sendFailure.empty()) return sendFailure;
        PostedBlock post{requestId, url, Part(body, contentType, "uploadfile"),
                         Part(body, contentType, "originalfile")};
        posts.push_back(post);
        inFlight = post;
        return L"";
    }

    void SendCancelNotice(const std::wstring& url) override {
        cancelNotices.push_back(url.substr(base.size()));
        const std::wstring key = L"&blockfile=";
        std::wstring name = url.substr(url.find(key) + key.size());
        name = name.substr(0, name.find(L"%2E"));
        partial.erase(name);
    }

    // The handler's answer to the block in flight: 200 and a name, or with `fail`, status 500
    // and nothing kept.
    std::pair<int, std::string> Answer(bool fail) {
        const PostedBlock& post = *inFlight;
        if (fail) return {500, "Internal error"};
        const std::wstring blockFile = Query(post.url, L"blockfile");
        std::wstring name = blockFile;
        if (blockFile.empty()) {
            name = L"part" + std::to_wstring(++opened_);
            partial[name].clear();
        } else if (partial.count(blockFile) == 0) {
            return {200, "<html>unknown partial file</html>"};
        }
        partial[name] += post.block;
        if (Query(post.url, L"blockflag") == L"end") {
            const std::wstring storedName = L"file" + name.substr(4);
            stored[storedName] = partial[name];
            partial.erase(name);
            name = storedName;
        }
        return {200, std::string(name.begin(), name.end()) + "\r\n"};
    }

    static std::wstring Query(const std::wstring& url, const std::wstring& key) {
        const size_t at = url.find(L"&" + key + L"=");
        if (at == std::wstring::npos) return L"";
        const size_t start = at + key.size() + 2;
        return url.substr(start, url.find(L'&', start) - start);
    }

private:
    static std::string Part(const std::string& body, const std::wstring& contentType, const std::string& name) {
        const std::wstring wideBoundary = contentType.substr(contentType.find(L"boundary=") + 9);
        const std::string boundary(wideBoundary.begin(), wideBoundary.end());
        const size_t header = body.find("name=\"" + name + "\"");
        const size_t start = body.find("\r\n\r\n", header) + 4;
        const size_t end = body.find("\r\n--" + boundary, start);
        return body.substr(start, end - start);
    }

    int opened_ = 0;
};

class StepLoop final : public BlockRunClock {
public:
    int posted = 0;
    bool timerOn = false;
    void PostStep() override { ++posted; }
    void StartTimer() override { timerOn = true; }
    void StopTimer() override { timerOn = false; }
};

// The control's window and the page together, writing every call into one log.
class RecordingPage final : public BlockUploadView, public BlockUploadPage {
public:
    std::vector<std::wstring> events;  // OnUpload, OnCancel and the retry question, in order
    std::vector<bool> retryAnswers;    // answers to the retry questions, in turn; then No
    std::wstring errorText;
    std::vector<int32_t> repainted;
    bool controlsEnabled = true;
    std::function<void()> onBegin;  // runs inside OnUpload("begin")
    // Runs inside every event and the retry question, with the text written into `events`.
    std::function<void(const std::wstring&)> onEvent;

    void ShowTotal(const BlockUploadTotals&) override {}
    void RepaintRow(int32_t row) override { repainted.push_back(row); }
    void SetControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    bool AskRetry(int32_t errorCount) override {
        Record(L"AskRetry(" + std::to_wstring(errorCount) + L")");
        const bool yes = answered_ < retryAnswers.size() && retryAnswers[answered_];
        ++answered_;
        return yes;
    }
    void OnUpload(const std::wstring& flag, const std::wstring& value) override {
        Record(L"OnUpload(" + flag + L"," + value + L")");
        if (flag == L"begin" && onBegin) onBegin();
    }
    void OnCancel(const std::wstring& flag) override { Record(L"OnCancel(" + flag + L")"); }
    void SetErrorText(const std::wstring& text) override { errorText = text; }

private:
    void Record(const std::wstring& event) {
        events.push_back(event);
        if (onEvent) onEvent(event);
    }

    size_t answered_ = 0;
};

}  // namespace pelmora::testing_support
