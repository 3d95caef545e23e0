#include "activex/upload_control/control_win/upload_control_run.h"

#include "activex/core/upload_win/xmlhttp_upload_platform.h"

namespace pelmora {

UploadControlRun::UploadControlRun(IUnknown* owner, BlockUploadView& view, BlockUploadPage& page,
                                   std::vector<UploadFileRecord>& files)
    : transport(owner, XmlHttpUploadPlatform::TimeLimitsFromEnvironment()),
      clock(owner),
      engine(BlockUploadServices{transport, source, clock, view, page, encoder, decoder, random}, files) {
    transport.SetEngine(&engine);
    clock.SetEngine(&engine);
}

UploadControlRun::~UploadControlRun() {
    // Tearing down during a run: the request is dropped and the timer killed before the engine goes.
    engine.Shutdown();
    transport.SetEngine(nullptr);
    clock.SetEngine(nullptr);
}

}  // namespace pelmora
