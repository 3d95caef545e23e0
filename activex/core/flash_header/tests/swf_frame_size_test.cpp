/*
 * Builds small movies bit by bit and checks the size and status read from them. Rect packs the
 * rectangle, Body adds the bytes that follow it, and Plain or Compressed puts a header in front.
 * Most tests hand the finished string to the reader; one supplies its own byte source, to count
 * how much is consumed.
 */
#include "activex/core/flash_header/swf_frame_size.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace pelmora {
namespace {

// MSB-first bit packing, as the format stores its rectangle.
class BitWriter {
public:
    // Writes the low `count` bits of the value, highest first. A zero byte is added whenever the
    // last one is full, so unused bits at the end stay 0 as padding.
    void Put(uint32_t value, unsigned count) {
        for (unsigned i = count; i-- > 0;) {
            if (bit_ % 8 == 0) bytes_.push_back('\0');
            if ((value >> i) & 1u) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> (bit_ % 8)));
            ++bit_;
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    size_t bit_ = 0;
};

// With n = 15 the rectangle takes 5 + 4 * 15 = 65 bits, so 9 bytes. n itself must fit in 5 bits,
// at most 31.
std::string Rect(unsigned n, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    BitWriter w;
    w.Put(n, 5);
    // The mask cuts a negative value to its n-bit two's complement form: -2000 in 16 bits is
    // 0xF830. Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const uint32_t mask = n >= 32 ? 0xFFFFFFFFu : ((1u << n) - 1u);
    for (int32_t v : {xMin, xMax, yMin, yMax}) w.Put(static_cast<uint32_t>(v) & mask, n);
    return w.bytes();
}

// Rectangle, then frame rate and frame count, like a real movie body.
std::string Body(const std::string& rect) { return rect + std::string("\x00\x18\x01\x00", 4); }

// The length is stored lowest byte first: 21 becomes 15 00 00 00 in hex.
std::string Header(char kind, uint32_t fileLength) {
    std::string h{kind, 'W', 'S', '\x0A'};
    for (int i = 0; i < 4; ++i) h += static_cast<char>((fileLength >> (8 * i)) & 0xFF);
    return h;
}

std::string Plain(const std::string& rect) {
    const std::string body = Body(rect);
    return Header('F', static_cast<uint32_t>(8 + body.size())) + body;
}

// compressBound gives the largest size the result can need; compress then sets `size` to the real
// one, and the string is cut to it.
std::string Compress(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
                       static_cast<uLong>(data.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// The claimed length goes into the header only, so a test can pass a wrong one without changing
// the stream.
std::string Compressed(const std::string& body, uint32_t claimedLength) {
    return Header('C', claimedLength) + Compress(body);
}

struct Case {
    const char* name;
    std::string file;
    SwfReadStatus status;
    int16_t width;
    int16_t height;
};

class SwfFrameSizeTest : public ::testing::TestWithParam<Case> {};

TEST_P(SwfFrameSizeTest, Table) {
    const Case& c = GetParam();
    const SwfFrameSize size = ReadSwfFrameSize(c.file);
    EXPECT_EQ(size.status, c.status);
    // The sizes are compared for readable movies only; in the other rows the zeros just fill the
    // fields.
    if (c.status == SwfReadStatus::Ok) {
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// Coordinates are in twentieths of a pixel: 11000 / 20 = 550 and 8000 / 20 = 400.
const std::string kMovie550x400 = Rect(15, 0, 11000, 0, 8000);

// The 16-bit limit is tested from both sides: 655340 / 20 = 32767 fits, 655360 / 20 = 32768 does
// not. The plain file cut to 12 bytes keeps 4 after the header, 32 of the 65 bits needed. Fewer
// than 3 bytes cannot show a wrong signature, so an empty file counts as truncated.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, SwfFrameSizeTest,
    ::testing::Values(
        Case{"Plain550x400", Plain(kMovie550x400), SwfReadStatus::Ok, 550, 400},
        Case{"Compressed550x400", Compressed(Body(kMovie550x400), 8 + 13), SwfReadStatus::Ok, 550, 400},
        // Halves go to the even neighbour: 500.5 -> 500, 501.5 -> 502.
        Case{"HalfRoundsDownToEven", Plain(Rect(15, 0, 10010, 0, 10030)), SwfReadStatus::Ok, 500, 502},
        Case{"OddFieldWidth", Plain(Rect(7, 3, 63, 0, 41)), SwfReadStatus::Ok, 3, 2},
        Case{"ZeroFieldWidth", Plain(Rect(0, 0, 0, 0, 0)), SwfReadStatus::Ok, 0, 0},
        // Field width above 16 runs past the ninth rectangle byte.
        Case{"WideFields", Plain(Rect(31, 0, 655340, 0, 200)), SwfReadStatus::Ok, 32767, 10},
        Case{"WideFieldsCompressed", Compressed(Body(Rect(29, 0, 400000, 0, 20)), 100), SwfReadStatus::Ok, 20000, 1},
        // Fields are signed: a stage starting left of 0 keeps its true width.
        Case{"NegativeOrigin", Plain(Rect(16, -2000, 2000, -20, 20)), SwfReadStatus::Ok, 200, 2},
        Case{"TooWideForSixteenBits", Plain(Rect(31, 0, 655360, 0, 20)), SwfReadStatus::OutOfRange, 0, 0},
        Case{"NotSwf", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x00", 14), SwfReadStatus::NotSwf, 0, 0},
        Case{"TextFile", std::string("hello world, this is text"), SwfReadStatus::NotSwf, 0, 0},
        Case{"Empty", std::string(), SwfReadStatus::Truncated, 0, 0},
        Case{"HeaderOnly", Header('F', 100), SwfReadStatus::Truncated, 0, 0},
        Case{"PlainCutInsideRect", Plain(kMovie550x400).substr(0, 12), SwfReadStatus::Truncated, 0, 0},
        Case{"CompressedCutEarly", Compressed(Body(kMovie550x400), 21).substr(0, 10), SwfReadStatus::Truncated, 0, 0},
        Case{"CompressedGarbage", Header('C', 21) + std::string(40, '\x7F'), SwfReadStatus::Truncated, 0, 0},
        // The length field claims 4 GB; nothing may be sized by it.
        Case{"HostileLengthField", Compressed(Body(kMovie550x400), 0xFFFFFFFFu), SwfReadStatus::Ok, 550, 400}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SwfFrameSize, CompressedStreamThatBreaksAfterTheRectangleStillGivesTheSize) {
    std::string body = Body(kMovie550x400) + std::string(5000, 'x');
    std::string file = Compressed(body, 0);
    // The reader wants at most 17 inflated bytes and stops there, so damage at the end of the
    // stream is not reached.
    file.resize(file.size() - 6);  // checksum and tail lost
    EXPECT_TRUE(ReadSwfFrameSize(file).ok());
}

TEST(SwfFrameSize, ReadsOnlyTheBytesItNeeds) {
    // A huge compressed movie: only the start of its stream is consumed.
    const std::string file = Compressed(Body(kMovie550x400) + std::string(4 << 20, '\0'), 0);
    size_t position = 0, consumed = 0;
    const SwfFrameSize size = ReadSwfFrameSize([&](unsigned char* buffer, size_t capacity) {
        const size_t n = std::min(capacity, file.size() - position);
        std::copy(file.begin() + position, file.begin() + position + n, buffer);
        position += n;
        consumed += n;
        return n;
    });
    EXPECT_TRUE(size.ok());
    // 8 header bytes plus one fill of the 512-byte input buffer, which is enough for the
    // rectangle.
    EXPECT_LE(consumed, 8u + 512u);

    // A stream that never yields output stops at the read limit.
    const std::string endless = Header('C', 0) + std::string("\x78\x01", 2);
    // Both sources use these counters by reference, so they start again from 0 here.
    position = consumed = 0;
    const SwfFrameSize none = ReadSwfFrameSize([&](unsigned char* buffer, size_t capacity) {
        // Empty stored blocks forever: each consumes input and produces nothing.
        static const unsigned char kEmptyStored[5] = {0x00, 0x00, 0x00, 0xFF, 0xFF};
        size_t n = 0;
        // `position` runs on between calls, so the five-byte block pattern stays in step wherever
        // one request ends and the next begins.
        for (; n < capacity; ++n, ++position)
            buffer[n] = position < endless.size() ? static_cast<unsigned char>(endless[position])
                                                  : kEmptyStored[(position - endless.size()) % 5];
        consumed += n;
        return n;
    });
    EXPECT_EQ(none.status, SwfReadStatus::Truncated);
    // Without the limit this read would not end, since the source never answers 0 and the output
    // never fills.
    EXPECT_LE(consumed, 8 + kSwfMaxCompressedRead);
}

TEST(SwfFrameSize, AnswerText) { EXPECT_EQ(FormatSwfFrameSize(ReadSwfFrameSize(Plain(kMovie550x400))), L"550|400"); }

}  // namespace
}  // namespace pelmora
