#pragma once
// In-memory files and a scripted server for driving the upload engine without Windows.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activex/core/upload/upload_engine.h"

namespace pelmora::testing_support {

struct SentRequest {
    uint64_t id = 0;
    std::wstring url;
    std::wstring contentType;
    std::string body;
    uint64_t timeLimitMilliseconds = 0;
};

struct Reply {
    int status = 200;
    std::wstring text;
    bool timeout = false;  // the watchdog ends the request instead
};

class FakeUploadPlatform final : public UploadPlatform {
public:
    std::map<std::wstring, std::string> files;
    std::set<std::wstring> unreadable;
    std::set<std::wstring> tooLargeForMemory;        // ReadFile throws std::bad_alloc
    std::function<void(const SentRequest&)> onSend;  // runs first in SendRequest; may throw
    std::wstring errorText = L"(old error)";
    std::wstring openFailure;  // returned by OpenRequest when set
    std::wstring sendFailure;  // returned by SendRequest when set
    std::function<void()> onPump;
    // When set, SendRequest reports the request's end before it returns.
    std::function<Reply(const SentRequest&)> answerInsideSend;
    UploadEngine* engine = nullptr;

    std::vector<SentRequest> sent;
    std::deque<SentRequest> outstanding;  // sent and neither answered nor dropped
    int drops = 0;
    int maxSendDepth = 0;  // most SendRequest calls on the stack at once

    void PumpMessages() override {
        if (onPump) onPump();
    }
    void SetErrorText(const std::wstring& text) override { errorText = text; }
    std::optional<uint64_t> FileSize(const std::wstring& path) override {
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second.size();
    }
    bool ReadFile(const std::wstring& path, std::string& bytes) override {
        if (tooLargeForMemory.count(path)) throw std::bad_alloc();
        if (unreadable.count(path) || !files.count(path)) return false;
        bytes = files.at(path);
        return true;
    }
    void DropRequest() override {
        ++drops;
        openId_ = 0;
        outstanding.clear();
    }
    std::wstring OpenRequest(uint64_t requestId, const std::wstring& url) override {
        if (!openFailure.empty()) return openFailure;
        openId_ = requestId;
        openUrl_ = url;
        return L"";
    }
    std::wstring SendRequest(const std::wstring& contentType, const std::string& body,
                             uint64_t timeLimitMilliseconds) override {
        SentRequest request{openId_, openUrl_, contentType, body, timeLimitMilliseconds};
        if (onSend) onSend(request);
        sent.push_back(request);
        ++sendDepth_;
        maxSendDepth = std::max(maxSendDepth, sendDepth_);
        if (answerInsideSend && sendFailure.empty())
            Deliver(request.id, answerInsideSend(request));
        else
            outstanding.push_back(request);  // a failed send may still go out
        --sendDepth_;
        return sendFailure;
    }

    // Plays the message loop: answers each outstanding request with `server` until none is left.
    void Serve(const std::function<Reply(const SentRequest&)>& server) {
        while (!outstanding.empty()) {
            const SentRequest request = outstanding.front();
            outstanding.pop_front();
            Deliver(request.id, server(request));
        }
    }

    void Deliver(uint64_t id, const Reply& reply) {
        if (reply.timeout)
            engine->OnRequestTimedOut(id);
        else
            engine->OnRequestFinished(id, reply.status, reply.text);
    }

private:
    int sendDepth_ = 0;
    uint64_t openId_ = 0;
    std::wstring openUrl_;
};

}  // namespace pelmora::testing_support
