#pragma once
// One editor object's upload machinery: the portable engine and its Windows platform.
#include <unknwn.h>

#include "activex/core/multipart/random_source.h"
#include "activex/core/upload/upload_engine.h"
#include "activex/core/upload_win/code_page_encoder.h"
#include "activex/core/upload_win/xmlhttp_upload_platform.h"

namespace pelmora {

class UploadSession {
public:
    // `owner` is the object the session belongs to (kept alive while the engine runs from a callback).
    explicit UploadSession(IUnknown* owner);
    UploadSession(const UploadSession&) = delete;
    UploadSession& operator=(const UploadSession&) = delete;
    ~UploadSession();

    UploadEngine& engine() { return engine_; }

private:
    CodePageTextEncoder encoder_;
    SystemRandomSource random_;
    XmlHttpUploadPlatform platform_;
    UploadEngine engine_;
};

}  // namespace pelmora
