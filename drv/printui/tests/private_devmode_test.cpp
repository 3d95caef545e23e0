// The private devmode record: defaults, conversion of records in and out, the merge's bounds.
#include "drv/printui/private_devmode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace pelmora::printui {
namespace {

// Builds records field by field, passes them through conversion and merge, and checks what comes
// out. Record takes its arguments in the order of the struct's fields, so tests can state sizes
// and signatures that don't match the real record. ExpectRecord then demands the plug-in's own
// header on the result, whatever header went in.
OemPrivateDevmode Record(uint32_t size, uint32_t signature, uint32_t version, uint32_t first, uint32_t second) {
    return OemPrivateDevmode{size, signature, version, first, second};
}

void ExpectRecord(const OemPrivateDevmode& record, uint32_t first, uint32_t second) {
    EXPECT_EQ(record.size, kPrivateDevmodeSize);
    EXPECT_EQ(record.signature, kPluginSignature);
    EXPECT_EQ(record.version, kPluginVersion);
    EXPECT_EQ(record.firstValue, first);
    EXPECT_EQ(record.secondValue, second);
}

TEST(PrivateDevmode, DefaultIsOurEmptyRecord) { ExpectRecord(DefaultPrivateDevmode(), 0, 0); }

TEST(PrivateDevmode, LaysOutAsTheCoreDriverReadsIt) {
    const OemPrivateDevmode record = Record(20, kPluginSignature, 1, 7, 9);
    std::array<unsigned char, 20> bytes{};
    std::memcpy(bytes.data(), &record, bytes.size());
    // Numbers are stored low byte first, so the size 20 reads 20, 0, 0, 0. Padding or a moved
    // field would shift the bytes after it.
    const std::array<unsigned char, 20> expected = {20, 0, 0, 0, 0x54, 0x46, 0x53, 0x4D, 1, 0,
                                                    0,  0, 7, 0, 0,    0,    9,    0,    0, 0};
    EXPECT_EQ(bytes, expected);
}

// The smallest of the input's size field, the output's size field and our 20 bytes limits the
// copy. Size 16 covers the 12-byte header and the first value, so 5 arrives and the second value
// stays 0.
TEST(PrivateDevmode, ConvertCopiesWhatBothSizesAllow) {
    const struct {
        const char* name;
        OemPrivateDevmode input;
        uint32_t outputSize;
        uint32_t first, second;
    } cases[] = {
        {"whole record", Record(20, kPluginSignature, 1, 5, 6), 20, 5, 6},
        {"older, shorter record keeps the second value 0", Record(16, kPluginSignature, 1, 5, 6), 20, 5, 0},
        {"header only", Record(12, kPluginSignature, 1, 5, 6), 20, 0, 0},
        {"a size field beyond ours copies our record only", Record(0xFFFFFFFF, kPluginSignature, 7, 5, 6), 20, 5, 6},
        {"output that says it is short", Record(20, kPluginSignature, 1, 5, 6), 16, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 44 and 55 occur in no input, so a value left over from the old output fails the check.
        OemPrivateDevmode output = Record(c.outputSize, kPluginSignature, 1, 44, 55);
        ConvertPrivateDevmode(&c.input, output);
        ExpectRecord(output, c.first, c.second);
    }
}

TEST(PrivateDevmode, ConvertGivesTheDefaultForRecordsThatAreNotOurs) {
    const struct {
        const char* name;
        OemPrivateDevmode input;
    } cases[] = {
        {"another driver's signature", Record(20, 0x12345678, 1, 5, 6)},
        {"too short to be a record", Record(8, kPluginSignature, 1, 5, 6)},
        {"no size at all", Record(0, kPluginSignature, 1, 5, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OemPrivateDevmode output = Record(20, kPluginSignature, 1, 44, 55);
        ConvertPrivateDevmode(&c.input, output);
        ExpectRecord(output, 0, 0);
    }
}

TEST(PrivateDevmode, ConvertNeverWritesPastTheRecord) {
    struct Guarded {
        OemPrivateDevmode record;
        // Bytes need no alignment, so this guard starts right behind the 20-byte record and
        // catches the first byte written too far.
        std::array<unsigned char, 16> after;
    } output{};
    output.record = DefaultPrivateDevmode();
    output.after.fill(0xAB);
    // A record claiming to be larger than ours, followed by bytes that must not be copied.
    struct {
        OemPrivateDevmode record;
        // The claimed 36 bytes are the record's 20 plus these 16, so copying the full claim would
        // put 0x11 over the guard's 0xAB.
        std::array<unsigned char, 16> more;
    } input{Record(36, kPluginSignature, 1, 1, 2), {}};
    input.more.fill(0x11);
    ConvertPrivateDevmode(&input, output.record);
    ExpectRecord(output.record, 1, 2);
    for (unsigned char byte : output.after) EXPECT_EQ(byte, 0xAB);
}

TEST(PrivateDevmode, MergeBoundsBothValues) {
    const struct {
        uint32_t first, second, expectedFirst, expectedSecond;
    } cases[] = {{101, 100, 0, 100}, {0, 0, 0, 0}, {100, 101, 100, 0}, {0xFFFFFFFF, 0x80000000, 0, 0}, {3, 4, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        const OemPrivateDevmode input = Record(20, kPluginSignature, 1, c.first, c.second);
        OemPrivateDevmode output = DefaultPrivateDevmode();
        MergePrivateDevmode(&input, output);
        ExpectRecord(output, c.expectedFirst, c.expectedSecond);
    }
}

// With a null input the output's own values go through the same bounds: 200 becomes 0, 50 stays,
// and the wrong header is rewritten.
TEST(PrivateDevmode, MergeWithoutInputRepairsTheOutput) {
    OemPrivateDevmode output = Record(3, 0, 9, 200, 50);
    MergePrivateDevmode(nullptr, output);
    ExpectRecord(output, 0, 50);
}

}  // namespace
}  // namespace pelmora::printui
