#include "activex/core/upload_win/upload_session.h"

namespace pelmora {

UploadSession::UploadSession(IUnknown* owner) : platform_(owner), engine_(platform_, encoder_, random_) {
    platform_.SetEngine(&engine_);
    engine_.Settings().timeLimits = XmlHttpUploadPlatform::TimeLimitsFromEnvironment();
}

UploadSession::~UploadSession() {
    // Part of the object's release: a step that fails (no memory to abort the request with) is
    // skipped, the rest still runs.
    try {
        engine_.Release();
    } catch (...) {
    }
    platform_.SetEngine(nullptr);
}

}  // namespace pelmora
