/*
 * Checks and repairs the private record that arrives from outside. Merging converts the input if
 * there is one, then stamps the header and bounds both values, whichever way the record was
 * filled.
 */
#include "drv/printui/private_devmode.h"

#include <algorithm>
#include <cstring>

namespace pelmora::printui {
namespace {

struct ExtraHeader {
    uint32_t size;
    uint32_t signature;
    uint32_t version;
};
static_assert(sizeof(ExtraHeader) == kExtraHeaderSize);

void MarkOurs(OemPrivateDevmode& record) {
    record.size = kPrivateDevmodeSize;
    record.signature = kPluginSignature;
    record.version = kPluginVersion;
}

}  // namespace

OemPrivateDevmode DefaultPrivateDevmode() {
    OemPrivateDevmode record{};
    MarkOurs(record);
    return record;
}

void ConvertPrivateDevmode(const void* input, OemPrivateDevmode& output) {
    ExtraHeader header;
    std::memcpy(&header, input, sizeof header);
    if (header.signature != kPluginSignature || header.size < kExtraHeaderSize) {
        output = DefaultPrivateDevmode();
        return;
    }
    // A shorter record fills only part of ours: with a size of 16 the copy brings the first value
    // and the second stays 0.
    output.firstValue = 0;
    output.secondValue = 0;
    // Both size fields come from outside: the copy never reaches past our own record.
    const uint32_t bytes = std::min({header.size, output.size, kPrivateDevmodeSize});
    std::memcpy(&output, input, bytes);
    // The copy also brought the input's size and version, which may differ from ours.
    MarkOurs(output);
}

void MergePrivateDevmode(const void* input, OemPrivateDevmode& output) {
    if (input) ConvertPrivateDevmode(input, output);
    MarkOurs(output);
    // Out of range means reset, not clamped: 101 becomes 0, not 100.
    if (output.firstValue > kMaxOptionValue) output.firstValue = 0;
    if (output.secondValue > kMaxOptionValue) output.secondValue = 0;
}

}  // namespace pelmora::printui
