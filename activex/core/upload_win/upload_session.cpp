#include "upload_session.h"

namespace pelmora {

UploadSession::UploadSession(IUnknown* owner)
    : platform_(owner, XmlHttpUploadPlatform::DefaultWatchdogMilliseconds()), engine_(platform_, encoder_, random_) {
    platform_.SetEngine(&engine_);
}

UploadSession::~UploadSession() {
    engine_.Release();
    platform_.SetEngine(nullptr);
}

}  // namespace pelmora
