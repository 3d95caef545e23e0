// A collection saved to and loaded from real files (under Wine), in this test's own folder.
#include "activex/core/collection_win/collection_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/win/win_error.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The folder is created before each test and removed with its contents after it, so tests can
// reuse file names.
class CollectionFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test program's temporary folder is its own (TMP and TEMP).
        folder_ = fs::temp_directory_path() / "collection-files";
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // With an error code argument remove_all reports failure instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::wstring PathOf(const std::wstring& name) const { return (folder_ / name).wstring(); }
    static std::string Contents(const std::wstring& path) {
        std::ifstream file(fs::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    static void Write(const std::wstring& path, const std::string& bytes) {
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before a load opens the file.
        std::ofstream(fs::path(path), std::ios::binary) << bytes;
    }

    fs::path folder_;
};

// Entries with a key, without one, with empty text and with a character that takes two wchar_t on
// Windows. The first and last keys differ only in case, so this relies on a new collection telling
// case apart.
Collection Sample() {
    Collection c;
    c.Add(L"color:red", L"p.note");
    c.Add(L"no key");
    c.Add(L"", L"\u4e2d\u6587");
    c.Add(L"\U0001F600", L"P.NOTE");
    return c;
}

// The collection as it was before a refused load.
Collection Before() {
    Collection c;
    c.Add(L"kept", L"Old");
    c.SetCompare(Collection::kCompareIgnoreCase);
    return c;
}

// A failed ASSERT leaves only this function, which spares the checks below it a missing entry; the
// calling test goes on.
void ExpectBefore(const Collection& c) {
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(1), L"kept");
    EXPECT_EQ(c.KeyIndex(L"old"), 1);
    EXPECT_EQ(c.Compare(), Collection::kCompareIgnoreCase);
}

TEST_F(CollectionFile, SavedCollectionLoadsBackThroughTheFile) {
    const std::wstring path = PathOf(L"\u89c4\u5219.bin");  // a name outside the ANSI code page
    const Collection saved = Sample();
    SaveToFile(saved, path);

    // The target already holds an entry and ignores case, so the load must drop the one and keep
    // the other.
    Collection loaded = Before();
    LoadFromFile(loaded, path);
    ASSERT_EQ(loaded.Count(), saved.Count());
    for (int32_t position = 1; position <= saved.Count(); ++position) {
        EXPECT_EQ(loaded.Item(position), saved.Item(position));
        EXPECT_EQ(loaded.Key(position), saved.Key(position));
    }
    // Two of the saved keys match under that mode, and the first position is expected.
    EXPECT_EQ(loaded.KeyIndex(L"P.Note"), 1);  // the loading collection's mode: without regard to case
    EXPECT_EQ(loaded.KeyIndex(L"old"), -1);
}

TEST_F(CollectionFile, SavingReplacesALongerFileWhole) {
    const std::wstring path = PathOf(L"rules.bin");
    Write(path, std::string(4096, 'x'));
    Collection one;
    one.Add(L"A", L"k");
    SaveToFile(one, path);
    // That is 20 bytes, so any tail left of the 4096 would show in the size.
    EXPECT_EQ(Contents(path).size(), 4u + 2 * (2 + 4 + 2));
    Collection loaded;
    LoadFromFile(loaded, path);
    EXPECT_EQ(loaded.KeyIndex(L"k"), 1);
}

TEST_F(CollectionFile, FilesThatCannotBeReadOrWrittenRaiseTheSystemsError) {
    Collection c = Before();
    try {
        LoadFromFile(c, PathOf(L"missing.bin"));
        ADD_FAILURE() << "loaded a missing file";
    } catch (const WinError& e) {
        EXPECT_EQ(e.code(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        // A backward search from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(e.description().rfind(L"LoadFromFile", 0), 0u) << e.what();
    }
    ExpectBefore(c);

    const std::wstring inMissingFolder = PathOf(L"no such folder\\rules.bin");
    try {
        SaveToFile(Sample(), inMissingFolder);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const WinError& e) {
        EXPECT_EQ(e.code(), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
        EXPECT_EQ(e.description().rfind(L"SaveToFile", 0), 0u) << e.what();
    }
    EXPECT_FALSE(fs::exists(fs::path(inMissingFolder)));
}

TEST_F(CollectionFile, FileOfAnotherLayoutIsRefusedAndTheCollectionKept) {
    const std::wstring path = PathOf(L"other.bin");
    SaveToFile(Sample(), path);
    const std::string good = Contents(path);
    // One byte short, one byte too many, and four bytes alone: trailing data must be refused as
    // well as missing data.
    for (const std::string& bad : {good.substr(0, good.size() - 1), good + "x", std::string("\xFF\xFF\xFF\x7F", 4)}) {
        Write(path, bad);
        Collection c = Before();
        try {
            LoadFromFile(c, path);
            ADD_FAILURE() << "loaded " << bad.size() << " bytes";
        } catch (const CollectionError& e) {
            EXPECT_EQ(e.number(), 321);
            EXPECT_EQ(e.source(), "LoadFromFile");
        }
        ExpectBefore(c);
    }
}

}  // namespace
}  // namespace pelmora
