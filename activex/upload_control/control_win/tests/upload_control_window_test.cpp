// The upload control's window in process: captions, columns, rows, buttons and layout, and a
// whole run started from its Upload button against the local upload server.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "activex/upload_control/control_win/upload_control_window.h"
#include "activex/upload_control/face_win/progress_images.h"
#include "common/win/owners.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;
using Child = UploadControlWindow::Child;

namespace {

// Writes the content in binary, so its length is the exact file size, and replaces an earlier file
// of that name. The temporary folder's path ends with a backslash, so the name is appended
// directly.
std::wstring TempFile(const std::wstring& name, const std::string& content) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring path = std::wstring(temp) + name;
    std::ofstream(std::filesystem::path(path), std::ios::binary) << content;
    return path;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring CellOf(HWND list, int item, int column) {
    wchar_t text[256] = {};
    ListView_GetItemText(list, item, column, text, 256);
    return text;
}

// If the read fails, iImage stays 0, which is also the index of the 0 % image. The EXPECT keeps
// such a failure from passing as a match.
int ImageOf(HWND list, int item, int column) {
    LVITEMW cell = {};
    cell.mask = LVIF_IMAGE;
    cell.iItem = item;
    cell.iSubItem = column;
    EXPECT_TRUE(ListView_GetItem(list, &cell));
    return cell.iImage;
}

// Shown by its own style (the test's frame itself is never shown).
bool Shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// The screen rectangle is mapped as two points into the parent's client area, so the result does
// not depend on where the frame stands.
RECT RectIn(HWND child, HWND parent) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class UploadControlFaceTest : public ::testing::Test {
protected:
    // The window is built directly on the object, with neither site nor activation, so these tests
    // concern the face alone.
    void SetUp() override {
        ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(control.GetAddressOf())),
                  S_OK);
        object = static_cast<UploadControlObject*>(control.Get());
        frame.reset(CreateWindowExW(0, L"STATIC", L"upload control host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                    700, 500, nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(frame);
        face = std::make_unique<UploadControlWindow>(*object, frame.get(), RECT{0, 0, 600, 368});
    }
    // The face holds a reference to the object and lives inside the frame, so it goes first, then
    // the frame. The control is released later with the other members.
    void TearDown() override {
        face.reset();
        frame.reset();
    }
    HWND Part(Child child) const { return face->ChildWindow(child); }
    // Properties are set through IDispatch, the way a page's script sets them.
    DispatchClient Script() const {
        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(control.As(&dispatch), S_OK);
        return DispatchClient(dispatch);
    }

    ComApartment apartment;
    ComPtr<_PelmoraMFU5> control;
    UploadControlObject* object = nullptr;
    UniqueWindow frame;
    std::unique_ptr<UploadControlWindow> face;
};

}  // namespace

TEST_F(UploadControlFaceTest, ANewControlShowsItsCaptionsColumnsAndDisabledButtons) {
    // Until Lang is set the captions are Chinese.
    EXPECT_EQ(TextOf(Part(Child::kBrowse)), L"\u6d4f\u89c8...");
    EXPECT_EQ(TextOf(Part(Child::kLabel)), L"\u603b\u8fdb\u5ea6\uff1a\u7b2c0\u4e2a/\u51710\u4e2a 0%");
    HWND list = Part(Child::kList);
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(list)), 6);
    // Column 0 has no width, so the visible columns start at 1: the row number in 1, the file name
    // in 2, the progress image in 4 and the state in 5.
    EXPECT_EQ(ListView_GetColumnWidth(list, 0), 0);
    EXPECT_EQ(ListView_GetColumnWidth(list, 2), 283) << "600 pixels wide: 600 - 292 - 25";
    EXPECT_EQ(ListView_GetColumnWidth(list, 4), 102);
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kBrowse)));
    for (const Child child : {Child::kUpload, Child::kRemove, Child::kEmpty, Child::kUp, Child::kDown})
        EXPECT_FALSE(IsWindowEnabled(Part(child))) << child;
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kCancel)));
    const RECT cancel = RectIn(Part(Child::kCancel), face->Window());
    // Cancel keeps its distance from the bottom right corner, which puts it at 535, 343 in a
    // window of 600 by 368.
    EXPECT_EQ(cancel.left, 600 - 65);
    EXPECT_EQ(cancel.top, 368 - 25);
}

TEST_F(UploadControlFaceTest, LanguageAndSingleFileModeChangeTheFaceAtOnce) {
    const DispatchClient script = Script();
    ASSERT_EQ(script.Put(L"Lang", L"en").code, S_OK);
    EXPECT_EQ(TextOf(Part(Child::kUpload)), L"Upload");
    // With an empty list there is no space after the colon, while a filled list gives "Progress:
    // 0/3 0%". Both forms are compared exactly.
    EXPECT_EQ(TextOf(Part(Child::kLabel)), L"Progress:0/0 0%");
    HDITEMW item = {};
    wchar_t title[64] = {};
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = 64;
    ASSERT_TRUE(Header_GetItem(ListView_GetHeader(Part(Child::kList)), 2, &item));
    EXPECT_STREQ(title, L"Filename");
    // Single file mode hides the four list buttons rather than disabling them. Shown reads each
    // button's own style, because IsWindowVisible would answer false for everything inside a frame
    // that is never shown.
    ASSERT_EQ(script.Put(L"MultiFile", L"0").code, S_OK);
    for (const Child child : {Child::kRemove, Child::kEmpty, Child::kUp, Child::kDown})
        EXPECT_FALSE(Shown(Part(child))) << child;
    ASSERT_EQ(script.Put(L"MultiFile", L"1").code, S_OK);
    EXPECT_TRUE(Shown(Part(Child::kRemove)));
}

TEST_F(UploadControlFaceTest, RowsFollowTheListAndTheButtonsFollowTheSelection) {
    // The language is set first because the state text compared below is English.
    ASSERT_EQ(Script().Put(L"Lang", L"en").code, S_OK);
    const std::wstring a = TempFile(L"mfu_face_a.jpg", "aaaa"), b = TempFile(L"mfu_face_b.png", "bb");
    ASSERT_EQ(object->AddFiles({a, b}), 0);
    HWND list = Part(Child::kList);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    EXPECT_EQ(CellOf(list, 0, 1), L"1");
    EXPECT_EQ(CellOf(list, 0, 2), L"mfu_face_a.jpg");
    EXPECT_EQ(CellOf(list, 1, 5), L"Waiting");
    EXPECT_EQ(ImageOf(list, 1, 4), 0) << "a new file shows the 0 % image";
    // Adding files to an empty list selects the first row. That is why Up is off and Down is on.
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0);
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kUpload)));
    EXPECT_FALSE(IsWindowEnabled(Part(Child::kUp)));
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kDown)));

    // BM_CLICK is handled before SendMessage returns, so the list can be read at once. The first
    // file moves to item 1, is renumbered 2 and stays selected.
    SendMessageW(Part(Child::kDown), BM_CLICK, 0, 0);
    EXPECT_EQ(CellOf(list, 1, 2), L"mfu_face_a.jpg");
    EXPECT_EQ(CellOf(list, 1, 1), L"2");
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 1);
    // SelectedRow counts from 1 and the list view from 0, so item 1 is row 2.
    EXPECT_EQ(object->SelectedRow(), 2);
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kUp)));
    EXPECT_FALSE(IsWindowEnabled(Part(Child::kDown)));

    // A click on a row selects it for the buttons.
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Setting the state from code raises the same change notification as a mouse click, and
    // through it the object learns of the new row.
    EXPECT_EQ(object->SelectedRow(), 1);
    // After the move item 0 is the png file, so removing it leaves the jpg.
    SendMessageW(Part(Child::kRemove), BM_CLICK, 0, 0);
    ASSERT_EQ(ListView_GetItemCount(list), 1);
    EXPECT_EQ(CellOf(list, 0, 2), L"mfu_face_a.jpg");
    SendMessageW(Part(Child::kEmpty), BM_CLICK, 0, 0);
    EXPECT_EQ(ListView_GetItemCount(list), 0);
    EXPECT_FALSE(IsWindowEnabled(Part(Child::kUpload)));
}

TEST_F(UploadControlFaceTest, ASmallWindowKeepsItsLastLayout) {
    const RECT before = RectIn(Part(Child::kCancel), face->Window());
    // 300 by 100 is below the smallest size that is laid out, so Cancel stays at 535, 343, outside
    // the visible area.
    ASSERT_TRUE(MoveWindow(face->Window(), 0, 0, 300, 100, TRUE));
    const RECT after = RectIn(Part(Child::kCancel), face->Window());
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    ASSERT_TRUE(MoveWindow(face->Window(), 0, 0, 400, 200, TRUE));
    EXPECT_EQ(RectIn(Part(Child::kCancel), face->Window()).left, 400 - 65);
    // The width formula would give 400 - 292 - 25 = 83, so 150 shows that the name column has a
    // minimum.
    EXPECT_EQ(ListView_GetColumnWidth(Part(Child::kList), 2), 150);
}

TEST_F(UploadControlFaceTest, ARunFromTheUploadButtonPaintsEveryRowAndTheTotal) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    const DispatchClient script = Script();
    ASSERT_EQ(script.Put(L"Lang", L"en").code, S_OK);
    ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=19")).code, S_OK);
    ASSERT_EQ(script.Put(L"BlockSize", L"2").code, S_OK);
    ASSERT_EQ(object->AddFiles({TempFile(L"mfu_face_run_a.gif", std::string(5000, 'a')),
                                TempFile(L"mfu_face_run_b.gif", std::string(10, 'b')),
                                TempFile(L"mfu_face_run_c.gif", std::string(2048, 'c'))}),
              0);
    EXPECT_EQ(TextOf(Part(Child::kLabel)), L"Progress: 0/3 0%");
    SendMessageW(Part(Child::kUpload), BM_CLICK, 0, 0);
    // The buttons have changed by the time the click returns, before any message of the run is
    // pumped here.
    EXPECT_FALSE(IsWindowEnabled(Part(Child::kBrowse))) << "the list controls are off during a run";
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kCancel)));
    // The run advances only while this thread handles messages. The 20 ms limit makes the loop
    // look at Running again even when no new message wakes the wait.
    while (object->Running()) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    HWND list = Part(Child::kList);
    for (int item = 0; item < 3; ++item) {
        EXPECT_EQ(CellOf(list, item, 5), L"Success") << item;
        // A finished file has image 102, not 100, so the image index is not simply the percentage.
        EXPECT_EQ(ImageOf(list, item, 4), 102) << item;
    }
    EXPECT_EQ(TextOf(Part(Child::kLabel)), L"Progress: 3/3 100%");
    EXPECT_EQ(SendMessageW(Part(Child::kBar), PBM_GETPOS, 0, 0), 100);
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kBrowse)));
    EXPECT_TRUE(IsWindowEnabled(Part(Child::kUpload)));

    // On screen: every row shows the full progress image. The picture stays in the test's
    // folder for whoever wants to look.
    ShowWindow(frame.get(), SW_SHOWNORMAL);
    // RDW_UPDATENOW paints the frame and its children before the call returns. The frame has to be
    // shown first, since a hidden window paints nothing that could be copied.
    ASSERT_TRUE(
        RedrawWindow(frame.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    ProcessPendingMessages();
    RECT client{};
    ASSERT_TRUE(GetClientRect(face->Window(), &client));
    const WindowDc screen(face->Window());
    const UniqueMemoryDc copy(CreateCompatibleDC(screen.get()));
    // The bitmap is made from the screen's context, not from the memory one. A new memory context
    // holds a monochrome bitmap, and a bitmap compatible with it would lose the colours.
    const UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    ASSERT_TRUE(copy && picture);
    {
        // The scope ends the selection before the picture goes to the saver, because a bitmap
        // still selected into a context cannot be freely used or deleted.
        const SelectedObject selected(copy.get(), picture.get());
        ASSERT_TRUE(BitBlt(copy.get(), 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY));
        for (int item = 0; item < 3; ++item) {
            RECT cell{};
            ASSERT_TRUE(ListView_GetSubItemRect(list, item, 4, LVIR_ICON, &cell));
            // The list gives the cell in its own coordinates, while the picture shows the whole
            // face, so the rectangle is mapped before a pixel is read.
            MapWindowPoints(list, face->Window(), reinterpret_cast<POINT*>(&cell), 2);
            // The point 5 right and 3 down from the corner lies within the bar of the full image,
            // not on its edge.
            EXPECT_EQ(GetPixel(copy.get(), cell.left + 5, cell.top + 3), kProgressBarColour) << item;
        }
    }
    SaveBitmapAs saver;
    EXPECT_TRUE(saver.SavePictureFromHDC(picture.get(), L"upload_control_after_run.png"));
}
