// What the plug-in tells the core driver about itself.
#include "drv/printui/plugin_answers.h"

#include <gtest/gtest.h>

#include <iterator>

#include "drv/printui/private_devmode.h"

namespace pelmora::printui {
namespace {

// Puts questions with stated buffer sizes to AnswerInfo and compares the whole answer, failures
// included. AnswerInfo takes a byte count and no buffer, so the rows need no memory behind them. A
// separate check ties the colour profile's name to the buffer size declared for it.
TEST(PluginAnswers, InfoByQuestionAndBuffer) {
    const struct {
        const char* name;
        uint32_t question, bufferBytes;
        AnswerFailure failure;
        uint32_t sizeNeeded, value;
    } cases[] = {
        {"signature", kInfoSignature, 4, AnswerFailure::None, 4, kPluginSignature},
        {"signature, larger buffer", kInfoSignature, 64, AnswerFailure::None, 4, kPluginSignature},
        {"version", kInfoVersion, 4, AnswerFailure::None, 4, 1},
        {"signature, 3 bytes", kInfoSignature, 3, AnswerFailure::InsufficientBuffer, 4, 0},
        {"version, no buffer", kInfoVersion, 0, AnswerFailure::InsufficientBuffer, 4, 0},
        {"publisher", kInfoPublisher, 4, AnswerFailure::NotSupported, 0, 0},
        {"interface version", kInfoInterfaceVersion, 4, AnswerFailure::InvalidParameter, 0, 0},
        {"unknown question", 99, 4, AnswerFailure::InvalidParameter, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InfoAnswer answer = AnswerInfo(c.question, c.bufferBytes);
        EXPECT_EQ(answer.failure, c.failure);
        // Size and value are compared on failure too, so a refused question must leave value 0.
        EXPECT_EQ(answer.sizeNeeded, c.sizeNeeded);
        EXPECT_EQ(answer.value, c.value);
    }
}

TEST(PluginAnswers, ColorProfileNameFitsTheBufferItAsksFor) {
    EXPECT_LE(std::size(kColorProfileName) * sizeof(char16_t), kColorProfileBufferBytes);  // UTF-16 with its NUL
}

}  // namespace
}  // namespace pelmora::printui
