#pragma once
// What the plug-in answers the core printer driver's questions about itself, apart from the
// COM calls that carry the answers.
#include <cstdint>

namespace pelmora::printui {

// How a question failed; the COM layer turns each into E_FAIL with the matching last error.
enum class AnswerFailure { None, InvalidParameter, InsufficientBuffer, NotSupported };

// Questions of GetInfo, numbered as the core driver numbers them.
enum InfoQuestion : uint32_t { kInfoSignature = 1, kInfoInterfaceVersion = 2, kInfoVersion = 3, kInfoPublisher = 4 };

struct InfoAnswer {
    AnswerFailure failure = AnswerFailure::None;
    uint32_t sizeNeeded = 0;
    uint32_t value = 0;  // written to the caller's buffer when there is no failure
};

// `bufferBytes` is 0 when the caller gave no buffer.
InfoAnswer AnswerInfo(uint32_t question, uint32_t bufferBytes);

// The colour profile the plug-in names for its device, and the buffer size it asks for.
constexpr wchar_t kColorProfileName[] = L"OEMPROFILE.icm";
constexpr uint32_t kColorProfileBufferBytes = 32;

}  // namespace pelmora::printui
