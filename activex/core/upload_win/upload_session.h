#pragma once
// One editor object's upload machinery: the portable engine and its Windows platform.
#include <unknwn.h>

#include "code_page_encoder.h"
#include "random_source.h"
#include "upload_engine.h"
#include "xmlhttp_upload_platform.h"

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
