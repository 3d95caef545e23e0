#include "upload_session.h"

namespace pelmora {

UploadSession::UploadSession(IUnknown* owner) : platform_(owner), engine_(platform_, encoder_, random_) {
    platform_.SetEngine(&engine_);
    engine_.Settings().timeLimits = XmlHttpUploadPlatform::TimeLimitsFromEnvironment();
}

UploadSession::~UploadSession() {
    engine_.Release();
    platform_.SetEngine(nullptr);
}

}  // namespace pelmora
