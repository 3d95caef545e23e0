/*
 * Checks the sorting of paths and the choice of files that become image tags. FakeDisk stands in
 * for the file system: its Probe answers from a map of sizes and a list of vanishing names, so
 * each reason for leaving a file out can be produced without a real disk. One fixed list of paths
 * runs through every row of the table, and only the extensions and the limit change.
 */
#include "activex/core/file_list/file_list.h"

#include <gtest/gtest.h>

#include <map>

namespace pelmora {
namespace {

TEST(SortFileList, OrdinalAscendingAndStable) {
    // By code value the letters are A (0x41), a (0x61), b (0x62) and 0xE9, which puts the accented
    // name last.
    std::vector<std::wstring> paths = {L"C:\\b.jpg", L"C:\\A.jpg", L"C:\\a.jpg", L"C:\\\x00E9.jpg", L"C:\\A.jpg"};
    SortFileList(paths);
    EXPECT_EQ(paths,
              (std::vector<std::wstring>{L"C:\\A.jpg", L"C:\\A.jpg", L"C:\\a.jpg", L"C:\\b.jpg", L"C:\\\x00E9.jpg"}));
}

// A file system of names and sizes; folders exist but are no files.
struct FakeDisk {
    std::map<std::wstring, uint64_t> files;
    std::vector<std::wstring> vanishing;  // seen by the existence test, gone when measured
    // Both functions hold a pointer to this disk, so the disk must outlive the probe.
    FileProbe Probe() {
        FileProbe probe;
        probe.isExistingFile = [this](const std::wstring& p) {
            return files.count(p) > 0 || std::find(vanishing.begin(), vanishing.end(), p) != vanishing.end();
        };
        probe.size = [this](const std::wstring& p) -> std::optional<uint64_t> {
            auto it = files.find(p);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        return probe;
    }
};

struct Case {
    const char* name;
    std::wstring extensions;
    int32_t limitKb;
    std::wstring expected;
};

class FileListToImageTagsTest : public ::testing::TestWithParam<Case> {};

TEST_P(FileListToImageTagsTest, Table) {
    FakeDisk disk;
    // Sizes are in bytes. edge.gif is exactly 200 KB, and the last file, at 1025 bytes, is one
    // byte over 1 KB.
    disk.files = {{L"C:\\a.JPG", 10 * 1024},     {L"C:\\b.png", 5},     {L"C:\\c.gif", 300 * 1024},
                  {L"C:\\edge.gif", 200 * 1024}, {L"C:\\empty.jpg", 0}, {L"D:\\\x4E2D\x6587.jpg", 1025}};
    disk.vanishing = {L"C:\\gone.jpg"};
    const std::vector<std::wstring> list = {L"C:\\a.JPG",
                                            L"C:\\b.png",
                                            L"C:\\c.gif",
                                            L"C:\\edge.gif",
                                            L"C:\\gone.jpg",
                                            L"C:\\empty.jpg",
                                            L"C:\\pics.jpg" /* a folder */,
                                            L"D:\\\x4E2D\x6587.jpg"};
    const Case& c = GetParam();
    EXPECT_EQ(FileListToImageTags(list, c.extensions, c.limitKb, disk.Probe()), c.expected);
}

// With a limit of 0, b.png is left out for its 5 bytes, so a size is not rounded down to whole KB
// before the comparison. A limit of -1 refuses even the empty file. a.JPG passes for "jpg", so
// case does not count in extensions.
INSTANTIATE_TEST_SUITE_P(
    Lists, FileListToImageTagsTest,
    ::testing::Values(Case{"ExtensionAndSizeFilter", L"jpg|gif", 200,
                           L"<img src=\"C:\\a.JPG\" border=0><br><img src=\"C:\\edge.gif\" border=0><br>"
                           L"<img src=\"C:\\empty.jpg\" border=0><br><img src=\"D:\\\x4E2D\x6587.jpg\" border=0><br>"},
                      Case{"OneByteOverTheLimit", L"jpg", 1, L"<img src=\"C:\\empty.jpg\" border=0><br>"},
                      Case{"ZeroLimitTakesEmptyFilesOnly", L"jpg|gif|png", 0,
                           L"<img src=\"C:\\empty.jpg\" border=0><br>"},
                      Case{"NegativeLimitTakesNothing", L"jpg", -1, L""},
                      Case{"NoExtensionsTakesNothing", L"", 100000, L""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmora
