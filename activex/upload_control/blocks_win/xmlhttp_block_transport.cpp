#include "activex/upload_control/blocks_win/xmlhttp_block_transport.h"

#include <new>

#include "activex/core/http_get_win/xml_http_fetcher.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "common/win/win_error.h"

namespace pelmora {

XmlHttpBlockTransport::XmlHttpBlockTransport(IUnknown* owner, const UploadTimeLimits& limits)
    : limits_(limits), channel_(owner, ReplyForm::Bytes) {}

void XmlHttpBlockTransport::SetEngine(BlockUploadEngine* engine) {
    channel_.SendEndsTo(engine, [](BlockUploadEngine& to, uint64_t requestId, const PostEnd& end) {
        to.OnReply(requestId, end.status, end.body);
    });
}

void XmlHttpBlockTransport::DropRequest() { channel_.Drop(); }

std::wstring XmlHttpBlockTransport::PostBlock(uint64_t requestId, const std::wstring& url,
                                              const std::wstring& contentType, const std::string& body) {
    const std::wstring openFailure = channel_.Open(requestId, url);
    if (!openFailure.empty()) {
        channel_.Drop();
        return openFailure;
    }
    std::wstring sendFailure;
    try {
        sendFailure = channel_.Send(contentType, body, RequestTimeLimitMilliseconds(limits_, body.size()));
    } catch (const std::bad_alloc&) {
        sendFailure = L"not enough memory for the block";
    } catch (const WinError& error) {
        sendFailure = error.description();  // the watchdog could not be started
    }
    if (sendFailure.empty()) return L"";
    // The request may still have gone out: dropped, so a late end cannot reach the run, which
    // counts the block as failed.
    channel_.Drop();
    return L"XMLHTTP-Send:" + sendFailure;
}

void XmlHttpBlockTransport::SendCancelNotice(const std::wstring& url) {
    // Best effort: the answer does not matter and a failure leaves nothing to do.
    try {
        XmlHttpFetcher().GetRemotePage(url);
    } catch (const WinError&) {
    }
}

}  // namespace pelmora
