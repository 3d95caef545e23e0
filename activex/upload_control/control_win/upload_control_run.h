#pragma once
// The machinery behind one control's block-upload run on Windows: the code pages, the file
// reader, the WinHTTP transport, the message-window clock and the engine over them. Made with
// the control, taken down with it: the engine first, so that no request end or tick reaches it.
#include <windows.h>
#include <unknwn.h>

#include <vector>

#include "activex/core/multipart/random_source.h"
#include "activex/core/upload_win/code_page_decoder.h"
#include "activex/core/upload_win/code_page_encoder.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "activex/upload_control/blocks_win/window_run_clock.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file_win/win_file_calls.h"

namespace pelmora {

struct UploadControlRun {
    // `owner` is kept alive while a request end or a tick runs. Throws WinError when the message
    // windows cannot be made.
    UploadControlRun(IUnknown* owner, BlockUploadView& view, BlockUploadPage& page,
                     std::vector<UploadFileRecord>& files);
    ~UploadControlRun();
    UploadControlRun(const UploadControlRun&) = delete;
    UploadControlRun& operator=(const UploadControlRun&) = delete;

    CodePageTextEncoder encoder;
    CodePageTextDecoder decoder;
    SystemRandomSource random;
    WinFileCalls calls;
    HugeFileBlockSource source{calls};
    WinHttpBlockTransport transport;
    WindowRunClock clock;
    BlockUploadEngine engine;
};

}  // namespace pelmora
