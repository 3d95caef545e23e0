/*
 * Answers a numbered question about the plug-in, checking the number first and the buffer second,
 * before it picks a value.
 */
#include "drv/printui/plugin_answers.h"

#include "drv/printui/private_devmode.h"

namespace pelmora::printui {

InfoAnswer AnswerInfo(uint32_t question, uint32_t bufferBytes) {
    InfoAnswer answer;
    if (question != kInfoSignature && question != kInfoVersion && question != kInfoPublisher) {
        answer.failure = AnswerFailure::InvalidParameter;
        return answer;
    }
    // Filled in before the buffer check, so that a caller without a buffer learns the 4 bytes it
    // needs along with the InsufficientBuffer failure.
    answer.sizeNeeded = sizeof(uint32_t);
    if (bufferBytes < sizeof(uint32_t)) {
        answer.failure = AnswerFailure::InsufficientBuffer;
        return answer;
    }
    switch (question) {
        case kInfoSignature:
            answer.value = kPluginSignature;
            break;
        case kInfoVersion:
            answer.value = kPluginVersion;
            break;
        default:  // the publisher: the plug-in has none to name
            answer.sizeNeeded = 0;
            answer.failure = AnswerFailure::NotSupported;
            break;
    }
    return answer;
}

}  // namespace pelmora::printui
