/*
 * Picks the text and caption of a notice as pointers to constants, so the caller has nothing to
 * free.
 */
#include "client/shell/shell_texts.h"

namespace pelmora::traydesk {

MessageText NoticeMessage(Notice notice) {
    switch (notice) {
        case Notice::kStartWithHttp:
            return {kStartWithHttpText, kApplicationTitle};
        case Notice::kWriteCorrectAddress:
            return {kWriteCorrectAddressText, kAttentionCaption};
        case Notice::kNone:
            break;
    }
    // Null text means there is nothing to show, so test it before use.
    return {nullptr, nullptr};
}

}  // namespace pelmora::traydesk
