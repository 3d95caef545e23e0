#pragma once
// The local-file upload engine of the editor object: finds the local files that the body text
// refers to, posts each one as a multipart request, and rewrites the references to the
// addresses the server answers. Platform work (messages, files, the HTTP request, the shared
// error text) goes through UploadPlatform, so the engine itself is portable.
//
// A run: StartUpload collects the distinct references and posts the first file that passes
// the checks; each request's end (OnRequestFinished / OnRequestTimedOut) posts the next one;
// after the last file the body is rewritten and Done() becomes true. One request at a time,
// everything on the object's thread.
//
// A file that fails on its own does not stop the run: when it cannot be read, does not fit in
// memory, or its request runs out of time (UploadTimeLimits), it is not stored (answer "") and
// the run goes on with the next file.
//
// The shared error text during and after a run:
// - It is cleared before each request, so the failure of one request (the tags of OpenRequest,
//   "XMLHTTP-Send:") shows until the next request is made. Open and build failures stop the run.
// - Files that failed on their own are kept in a list of the run that this clearing does not
//   touch: "XMLHTTP-Read:", "XMLHTTP-Memory:" or "XMLHTTP-Timeout:" followed by the file's path.
//   They are not shown while the run goes on, since a non-empty error text makes Status read
//   "ok" and the page would take the unfinished run for a finished one.
// - When the run ends, finished or stopped by a request failure, and the list is not empty, the
//   error text becomes the list in file order joined by "|" (paths hold no "|"), followed by
//   the request failure that is showing, if any.
#include <cstdint>
#include <string>
#include <vector>

#include "activex/core/multipart/random_source.h"
#include "activex/core/multipart/text_encoder.h"
#include "activex/core/upload/upload_modes.h"
#include "activex/core/upload/upload_platform.h"
#include "activex/core/upload/upload_time_limit.h"

namespace pelmora {

struct UploadSettings {
    std::wstring sendUrl;  // the page's SendUrl followed by "&action=local&type=local"
    std::wstring charset = L"utf-8";
    int32_t sizeLimitKb = 0;     // LocalSize: largest file in units of 1024 bytes
    std::wstring extensionList;  // LocalExt, lower-cased, "|"-separated
    std::wstring workFolder;     // ends in "\"
    UploadTimeLimits timeLimits;
};

class UploadEngine {
public:
    // All three must outlive the engine.
    UploadEngine(UploadPlatform& platform, const TextEncoder& encoder, RandomSource& random);
    UploadEngine(const UploadEngine&) = delete;
    UploadEngine& operator=(const UploadEngine&) = delete;

    UploadSettings& Settings() { return settings_; }

    // Body text: set by the producing methods, rewritten by a finished run.
    const std::wstring& Body() const { return body_; }
    void SetBody(std::wstring body) { body_ = std::move(body); }
    const std::wstring& OriginalFiles() const { return originalFiles_; }
    const std::wstring& SavedFiles() const { return savedFiles_; }
    // True once a run has finished, until the next producing call begins.
    bool Done() const { return done_; }

    // First step of every producing method, before its converter runs: ends a run still in
    // progress (its request is dropped) and clears Done, OriginalFiles and SavedFiles, so a page
    // polling Status never takes the previous run's results for this call's.
    void BeginProducing();

    // The object's LocalUpload: the shared error text becomes "", local anchor links in `html`
    // are cleaned, the result becomes the body and a run starts in mode "local".
    void LocalUpload(const std::wstring& html);

    // Starts a run over the current body in `mode` (the producing methods' last step).
    // The first request is out when this returns, unless the run ended at once. Throws
    // RegExpError when the reference pattern fails.
    void StartUpload(UploadMode mode);

    // The request `requestId` reached ready state 4 with this status and reply text. Reports of
    // any other request than the one awaited are ignored.
    void OnRequestFinished(uint64_t requestId, int status, const std::wstring& responseText);
    // The request's watchdog ran out: the file is not stored, its path goes into the run's
    // error list, and the run goes on.
    void OnRequestTimedOut(uint64_t requestId);

    // The object is released: the request is dropped and the lists are emptied.
    void Release();

    // State of the current run, for the object's diagnostics and tests.
    const std::vector<std::wstring>& Files() const { return files_; }
    int32_t FileCounter() const { return counter_; }
    bool AwaitingReply() const { return awaiting_; }

private:
    enum class Step { Posted, Skipped, Finished, Stopped, Abandoned };

    void CollectLocalFiles(uint64_t generation);
    void Run(uint64_t generation);
    Step UploadNextFile(uint64_t generation);
    Step PostLocalFile(const std::wstring& path, const std::wstring& url);
    void FinishUpload();
    void DropRequest();
    // Ends the run in progress: a loop of it still on the stack stops, its request is dropped and
    // its files, answers and body buffer are emptied.
    void EndRun();
    // The file `path` failed on its own (`tag` says how): into the run's error list.
    Step FileFailed(const wchar_t* tag, const std::wstring& path);
    // Shows the run's error list followed by `requestFailure` ("" for none) as the error text.
    void ShowErrors(const std::wstring& requestFailure);

    UploadPlatform& platform_;
    const TextEncoder& encoder_;
    RandomSource& random_;
    UploadSettings settings_;

    std::wstring body_;
    std::wstring originalFiles_;
    std::wstring savedFiles_;
    bool done_ = false;

    UploadMode mode_ = UploadMode::None;
    std::vector<std::wstring> files_;       // distinct reference values, in order of appearance
    std::vector<std::wstring> answers_;     // the server's answer per file, "" when not stored
    int32_t counter_ = 0;                   // 1-based position of the file in progress
    std::wstring postedPath_;               // the file whose request is out
    std::vector<std::wstring> fileErrors_;  // the run's files that failed on their own, tagged
    std::wstring requestError_;             // the request failure showing, "" for none
    // The last request body's buffer, kept through a run so that each body is written into memory
    // already in use rather than fresh pages (several times the copy's own cost under Wine).
    std::string spareBody_;

    uint64_t generation_ = 0;      // runs started; a stale loop sees a newer number and stops
    uint64_t loopGeneration_ = 0;  // run whose loop is on the stack, 0 for none
    uint64_t lastRequestId_ = 0;
    bool awaiting_ = false;  // the request lastRequestId_ is out
};

}  // namespace pelmora
