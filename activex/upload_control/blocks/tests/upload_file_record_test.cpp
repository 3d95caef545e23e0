/*
 * Checks the block count against a table of sizes and each status name against its literal text.
 */
#include "activex/upload_control/blocks/upload_file_record.h"

#include <gtest/gtest.h>

using namespace pelmora;

// The sizes sit on both sides of a step: 51200 bytes fill one block exactly, 51201 need a second.
// The last two rows exceed 32 bits, so a narrowed size would show.
TEST(BlockCountOf, RoundsUpAndGivesAnEmptyFileOneBlock) {
    struct Case {
        int64_t bytes;
        int64_t blockSize;
        int64_t blocks;
    } const cases[] = {
        {0, 51200, 1},
        {1, 51200, 1},
        {51200, 51200, 1},
        {51201, 51200, 2},
        {120000, 51200, 3},
        {153600, 51200, 3},
        {int64_t{2} << 30, 1 << 20, 2048},        // 2 GB in 1 MB blocks
        {(int64_t{5} << 30) + 1, 1 << 20, 5121},  // past 4 GB
    };
    for (const Case& c : cases) EXPECT_EQ(BlockCountOf(c.bytes, c.blockSize), c.blocks) << c.bytes;
}

TEST(UploadStatusName, NamesEveryStatus) {
    EXPECT_STREQ(UploadStatusName(UploadStatus::Wait), L"wait");
    EXPECT_STREQ(UploadStatusName(UploadStatus::Uploading), L"uploading");
    EXPECT_STREQ(UploadStatusName(UploadStatus::Ok), L"ok");
    EXPECT_STREQ(UploadStatusName(UploadStatus::ErrorUpload), L"errorupload");
    EXPECT_STREQ(UploadStatusName(UploadStatus::Cancel), L"cancel");
}
