/*
 * Tests the upload list without a disk: a fixture bundles one list with its filter, number symbols
 * and a map of file sizes. The map stands in for the file system through a FileSizer, so a path
 * absent from it behaves like a missing file. Tests fill the sizes, add paths, and then compare
 * the display names, the returned selection or the totals.
 */
#include "activex/upload_control/file_list/upload_file_list.h"

#include <gtest/gtest.h>

#include <map>

using namespace pelmora;

namespace {

struct Fixture {
    std::map<std::wstring, int64_t> sizes;
    FileListFilter filter;
    NumberSymbols symbols;
    UploadFileList list;

    FileSizer Sizer() {
        // The lambda holds a pointer to the fixture, so it must not outlive it, and sizes added
        // later are seen. Lookups match the path exactly, including case.
        return [this](const std::wstring& path) -> std::optional<int64_t> {
            const auto found = sizes.find(path);
            if (found == sizes.end()) return std::nullopt;
            return found->second;
        };
    }
    bool Add(const std::wstring& path) { return list.Add(path, filter, Sizer(), symbols); }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (const UploadFileRecord& record : list.Records()) names.push_back(record.displayName);
        return names;
    }
};

}  // namespace

// With the default filter of jpg, gif and png up to 100 KB, four paths fall out: b.bmp by
// extension, missing.gif for having no size, d.png for being one byte over, and e because the dot
// in its folder name is no extension. c.png has exactly 100 KB and stays.
TEST(UploadFileList, AddsAllowedExistingFilesWithinTheLimit) {
    Fixture f;
    f.sizes = {{L"C:\\p\\a.JPG", 2048},
               {L"C:\\p\\b.bmp", 10},
               {L"C:\\p\\c.png", 102400},
               {L"C:\\p\\d.png", 102401},
               {L"C:\\p.d\\e", 1}};
    EXPECT_EQ(f.list.AddAll({L"C:\\p\\a.JPG", L"C:\\p\\b.bmp", L"C:\\p\\missing.gif", L"C:\\p\\c.png", L"C:\\p\\d.png",
                             L"C:\\p.d\\e"},
                            f.filter, f.Sizer(), f.symbols),
              4);
    ASSERT_EQ(f.Names(), (std::vector<std::wstring>{L"a.JPG", L"c.png"}));
    const UploadFileRecord& first = f.list.Records()[0];
    EXPECT_EQ(first.filePath, L"C:\\p\\a.JPG");
    // The extension is stored in lower case, while the display name keeps the case of the path.
    EXPECT_EQ(first.ext, L"jpg");
    EXPECT_EQ(first.fileBytes, 2048);
    EXPECT_EQ(first.sizeText, L"2.00 KB");
    EXPECT_EQ(first.uploadStatus, UploadStatus::Wait);
    EXPECT_TRUE(first.uploadFlag);
    EXPECT_TRUE(first.refreshFlag);
    // 2048 bytes fit into a single block of the default 51200.
    EXPECT_EQ(first.blockCount, 1);
}

TEST(UploadFileList, SingleFileModeReplacesTheListButARefusedFileLeavesIt) {
    Fixture f;
    f.filter.multiFile = false;
    f.sizes = {{L"a.png", 1}, {L"b.png", 1}, {L"c.bmp", 1}};
    EXPECT_TRUE(f.Add(L"a.png"));
    EXPECT_TRUE(f.Add(L"b.png"));
    // The extension is refused before the list is cleared, so b.png survives.
    EXPECT_FALSE(f.Add(L"c.bmp"));
    EXPECT_EQ(f.Names(), std::vector<std::wstring>{L"b.png"});
}

// Each row gives an operation, the selection it should return and the names left afterwards,
// starting from a, b, c. Removing row 3 leaves two rows, so the selection drops to 2; removing row
// 1 keeps selection 1, which is now b.png. A selection outside the list comes back unchanged, even
// 4.
TEST(UploadFileList, RemoveUpAndDownMoveTheSelectionAndDoNothingWithoutOne) {
    struct Case {
        const char* what;
        std::function<int32_t(UploadFileList&)> operation;
        int32_t selection;
        std::vector<std::wstring> names;
    } const cases[] = {
        {"remove the last", [](UploadFileList& l) { return l.Remove(3); }, 2, {L"a.png", L"b.png"}},
        {"remove the first", [](UploadFileList& l) { return l.Remove(1); }, 1, {L"b.png", L"c.png"}},
        {"remove without selection", [](UploadFileList& l) { return l.Remove(0); }, 0, {L"a.png", L"b.png", L"c.png"}},
        {"remove past the end", [](UploadFileList& l) { return l.Remove(4); }, 4, {L"a.png", L"b.png", L"c.png"}},
        {"up on row 1", [](UploadFileList& l) { return l.MoveUp(1); }, 1, {L"a.png", L"b.png", L"c.png"}},
        {"up on row 3", [](UploadFileList& l) { return l.MoveUp(3); }, 2, {L"a.png", L"c.png", L"b.png"}},
        {"up without selection", [](UploadFileList& l) { return l.MoveUp(0); }, 0, {L"a.png", L"b.png", L"c.png"}},
        {"down on row 1", [](UploadFileList& l) { return l.MoveDown(1); }, 2, {L"b.png", L"a.png", L"c.png"}},
        {"down on the last", [](UploadFileList& l) { return l.MoveDown(3); }, 3, {L"a.png", L"b.png", L"c.png"}},
        {"down without selection", [](UploadFileList& l) { return l.MoveDown(0); }, 0, {L"a.png", L"b.png", L"c.png"}},
    };
    for (const Case& c : cases) {
        // A new fixture per case, because the operations change the list.
        Fixture f;
        f.sizes = {{L"a.png", 1}, {L"b.png", 2}, {L"c.png", 3}};
        for (const wchar_t* name : {L"a.png", L"b.png", L"c.png"}) ASSERT_TRUE(f.Add(name));
        EXPECT_EQ(c.operation(f.list), c.selection) << c.what;
        EXPECT_EQ(f.Names(), c.names) << c.what;
    }
    Fixture single;
    single.sizes = {{L"a.png", 1}};
    ASSERT_TRUE(single.Add(L"a.png"));
    // Removing the only row leaves nothing to select, hence 0.
    EXPECT_EQ(single.list.Remove(1), 0);
    EXPECT_EQ(single.list.Size(), 0u);
}

// Upload, remove and empty depend only on the list having rows, so they are on even without a
// selection. Up and down need a selected row with a neighbour on that side.
TEST(UploadFileList, ButtonsFollowTheRowsAndTheSelection) {
    Fixture f;
    EXPECT_FALSE(f.list.Buttons(0).upload);
    f.sizes = {{L"a.png", 1}, {L"b.png", 2}};
    f.Add(L"a.png");
    f.Add(L"b.png");
    const ListButtons none = f.list.Buttons(0);
    EXPECT_TRUE(none.upload && none.remove && none.empty);
    EXPECT_FALSE(none.up || none.down);
    EXPECT_TRUE(f.list.Buttons(1).down);
    EXPECT_FALSE(f.list.Buttons(1).up);
    EXPECT_TRUE(f.list.Buttons(2).up);
    EXPECT_FALSE(f.list.Buttons(2).down);
}

TEST(UploadFileList, TotalsCountTakingPartAndStoredFiles) {
    Fixture f;
    f.sizes = {{L"a.png", 10}, {L"b.png", 20}, {L"c.png", 30}};
    for (const wchar_t* name : {L"a.png", L"b.png", L"c.png"}) f.Add(name);
    // Records() gives access to the stored records themselves, so this marks b.png as stored: 20
    // of the 60 bytes are done.
    f.list.Records()[1].uploadStatus = UploadStatus::Ok;
    const BlockUploadTotals totals = f.list.Totals();
    EXPECT_EQ(totals.totalCount, 3);
    EXPECT_EQ(totals.totalBytes, 60);
    EXPECT_EQ(totals.doneCount, 1);
    EXPECT_EQ(totals.doneBytes, 20);
    EXPECT_EQ(totals.currentFileBytes, 0);
}

TEST(UploadFileList, TwoListsAreIndependent) {
    Fixture first, second;
    // Both fixtures know the file, so the second list is empty only because nothing was added to
    // it.
    first.sizes = second.sizes = {{L"a.png", 1}};
    first.Add(L"a.png");
    EXPECT_EQ(first.list.Size(), 1u);
    EXPECT_EQ(second.list.Size(), 0u);
}
