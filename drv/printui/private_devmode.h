#pragma once
// The plug-in's private part of the devmode: a 20-byte record that the core printer driver keeps
// after the public DEVMODE and that travels with every print job and default setting.
#include <cstddef>
#include <cstdint>

namespace pelmora::printui {

constexpr uint32_t kPluginSignature = 0x4D534654;
constexpr uint32_t kPluginVersion = 1;
// The greatest value either option value may hold; larger ones are reset to 0 on merge.
constexpr uint32_t kMaxOptionValue = 100;

// Little-endian record; the first three fields are the core driver's common extra header.
struct OemPrivateDevmode {
    uint32_t size;
    uint32_t signature;
    uint32_t version;
    uint32_t firstValue;   // kept and bounded, used by nothing
    uint32_t secondValue;  // selection of the option item in document properties
};
constexpr uint32_t kPrivateDevmodeSize = 20;
constexpr uint32_t kExtraHeaderSize = 12;
static_assert(sizeof(OemPrivateDevmode) == kPrivateDevmodeSize);
static_assert(offsetof(OemPrivateDevmode, signature) == 4);
static_assert(offsetof(OemPrivateDevmode, version) == 8);
static_assert(offsetof(OemPrivateDevmode, firstValue) == 12);
static_assert(offsetof(OemPrivateDevmode, secondValue) == 16);

OemPrivateDevmode DefaultPrivateDevmode();

// Takes over a record the core driver hands in (`input` points at its extra header, at least
// 12 bytes). A record of ours copies at most as many bytes as both size fields allow, never
// more than our own 20; a record of another driver, or one too short to be a record at all,
// gives the default record.
void ConvertPrivateDevmode(const void* input, OemPrivateDevmode& output);

// The merge the core driver asks for: converts when there is an input, then makes the output
// a valid record of ours with both values within 0..100.
void MergePrivateDevmode(const void* input, OemPrivateDevmode& output);

}  // namespace pelmora::printui
