// The system's dialogs under Wine, answered by a driver thread as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "activex/upload_control/dialogs_win/file_dialogs.h"
#include "activex/upload_control/dialogs_win/tests/dialog_driver.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Gives each test a fresh folder with three small files and checks afterwards that the dialog left
// the process's current folder alone. The Chinese characters in the folder's name and in one
// file's name make the paths fail if they pass through a narrow code page.
class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"pelmora dialogs \u6587\u6863";
        // Clears what an interrupted earlier run may have left, so the folder holds just the three
        // files.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const wchar_t* name : {L"a.txt", L"b.txt", L"\u56FE.png"})
            std::ofstream(std::filesystem::path(folder + L"\\" + name)) << "x";
    }
    void TearDown() override {
        EXPECT_EQ(std::filesystem::current_path(), startFolder) << "the dialog leaves the current folder as it was";
        std::filesystem::remove_all(folder);
    }

    OpenDialogRequest Open(const wchar_t* title) {
        OpenDialogRequest request;
        request.filter = L"Text (*.txt)|*.txt|All:*.*";
        request.initialFolder = folder;
        request.title = title;
        return request;
    }

    std::wstring folder;
    // Taken when the fixture object is built, before the test body opens a dialog. The test
    // framework builds a new object for each test.
    std::filesystem::path startFolder = std::filesystem::current_path();
};

}  // namespace

TEST_F(FileDialogsTest, CancelAnswersEmptyText) {
    // The driver must exist before the call below, which blocks this thread until the dialog
    // closes. Its title must match the request's exactly, and each dialog here has its own.
    DialogDriver driver(L"Pelmora open cancel", L"");
    EXPECT_EQ(ShowOpenDialog(Open(L"Pelmora open cancel")), L"");
    // Empty text alone would also fit a dialog that did not appear, so the test asks whether the
    // driver saw one.
    EXPECT_TRUE(driver.found());
}

TEST_F(FileDialogsTest, OneChosenFileIsItsFullPath) {
    DialogDriver driver(L"Pelmora open one", L"\u56FE.png");
    EXPECT_EQ(ShowOpenDialog(Open(L"Pelmora open one")), folder + L"\\\u56FE.png");
    EXPECT_TRUE(driver.found());
}

TEST_F(FileDialogsTest, SeveralChosenFilesAreJoinedByBars) {
    OpenDialogRequest request = Open(L"Pelmora open several");
    request.multiSelect = true;
    // The quotes separate the names typed into the box. In the result each name gets the full
    // folder path.
    DialogDriver driver(L"Pelmora open several", L"\"a.txt\" \"b.txt\"");
    EXPECT_EQ(ShowOpenDialog(request), folder + L"\\a.txt|" + folder + L"\\b.txt");
    EXPECT_TRUE(driver.found());
}

TEST_F(FileDialogsTest, OneFileInMultipleSelectionIsItsPathAlone) {
    OpenDialogRequest request = Open(L"Pelmora open single of many");
    request.multiSelect = true;
    DialogDriver driver(L"Pelmora open single of many", L"b.txt");
    EXPECT_EQ(ShowOpenDialog(request), folder + L"\\b.txt");
}

TEST_F(FileDialogsTest, SaveAddsTheDefaultExtension) {
    SaveDialogRequest request;
    request.filter = L"Text|*.txt";
    request.initialFolder = folder;
    request.title = L"Pelmora save";
    request.defaultExtension = L"txt";
    // Typed without an extension, so the .txt in the result comes from defaultExtension.
    DialogDriver driver(L"Pelmora save", L"report");
    EXPECT_EQ(ShowSaveDialog(request), folder + L"\\report.txt");
    EXPECT_TRUE(driver.found());
}

TEST_F(FileDialogsTest, TheLastCallTellsAChoiceFromACancel) {
    // Serves both calls: the second must replace the 1 left by the first with 0.
    DialogCallResult lastCall;
    {
        SCOPED_TRACE("chosen");
        DialogDriver driver(L"Pelmora open kept", L"a.txt");
        EXPECT_EQ(ShowOpenDialog(Open(L"Pelmora open kept"), &lastCall), folder + L"\\a.txt");
        EXPECT_EQ(lastCall.APIReturn(), 1);
        EXPECT_EQ(lastCall.ExtendedError(), 0u);
    }
    {
        SCOPED_TRACE("cancelled");
        SaveDialogRequest request;
        request.initialFolder = folder;
        request.title = L"Pelmora save cancel";
        DialogDriver driver(L"Pelmora save cancel", L"");
        EXPECT_EQ(ShowSaveDialog(request, &lastCall), L"");
        EXPECT_EQ(lastCall.APIReturn(), 0);
        // A cancel returns 0 just as a failure does. The zero extended error is what marks it as a
        // cancel.
        EXPECT_EQ(lastCall.ExtendedError(), 0u);
    }
}
