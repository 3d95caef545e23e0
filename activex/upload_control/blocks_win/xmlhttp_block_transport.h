#pragma once
// The block-upload run's transport on Windows: each block is an asynchronous XMLHTTP POST whose
// end reaches the engine from a window message (XmlHttpPostChannel), with the reply's byte body;
// the cancel notice is a synchronous GET whose answer is ignored.
#include <unknwn.h>

#include "activex/core/upload/upload_time_limit.h"
#include "activex/core/upload_win/xmlhttp_post_channel.h"
#include "activex/upload_control/blocks/block_upload_seams.h"

namespace pelmora {

class BlockUploadEngine;

class XmlHttpBlockTransport final : public BlockTransport {
public:
    // `owner` (the control) is kept alive while an end is reported. Throws WinError when the
    // channel's window cannot be made.
    XmlHttpBlockTransport(IUnknown* owner, const UploadTimeLimits& limits);

    // Where ends go; null stops them.
    void SetEngine(BlockUploadEngine* engine);

    void DropRequest() override;
    std::wstring PostBlock(uint64_t requestId, const std::wstring& url, const std::wstring& contentType,
                           const std::string& body) override;
    void SendCancelNotice(const std::wstring& url) override;

private:
    UploadTimeLimits limits_;
    XmlHttpPostChannel channel_;
};

}  // namespace pelmora
