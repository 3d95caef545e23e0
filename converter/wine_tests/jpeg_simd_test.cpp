// The JPEG library the Windows converter links runs its SIMD code: built as plain C, it takes
// twice as long for every JPEG page. The library chooses at run time by what the processor
// offers; these functions tell its choice (a build without SIMD answers 0 from each).
#include <gtest/gtest.h>

extern "C" {
int jsimd_can_rgb_ycc(void);
int jsimd_can_h2v2_downsample(void);
int jsimd_can_fdct_islow(void);
int jsimd_can_quantize(void);
int jsimd_can_huff_encode_one_block(void);
int jsimd_can_idct_islow(void);
}

namespace {

TEST(JpegLibrary, EncodesAndDecodesWithItsSimdCode) {
    EXPECT_TRUE(jsimd_can_rgb_ycc());
    EXPECT_TRUE(jsimd_can_h2v2_downsample());
    EXPECT_TRUE(jsimd_can_fdct_islow());
    EXPECT_TRUE(jsimd_can_quantize());
    EXPECT_TRUE(jsimd_can_huff_encode_one_block());
    EXPECT_TRUE(jsimd_can_idct_islow());
}

}  // namespace
