/*
 * Builds the control's window with its children and keeps them in step with the control object,
 * which holds the file records, texts, selection and button states. The constructor makes the
 * window, takes over its messages, makes the children and registers as the control's face before
 * it fills in texts, rows and layout. Later the control calls the face to redraw parts, while
 * HandleMessage passes clicks and list selections back to the control. Rows count from 1 in the
 * control and from 0 in the list view; the conversion is made here.
 */
#include "activex/upload_control/control_win/upload_control_window.h"

#include <commctrl.h>

#include <string>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/face/control_layout.h"
#include "activex/upload_control/face/progress_display.h"
#include "activex/upload_control/face_win/progress_images.h"
#include "common/win/module.h"
#include "common/win/win_error.h"

// The messages and calls on the control's own child windows below (texts, states, positions,
// list rows) answer a previous state or an index rather than success; on our own live windows
// they fail only for lack of memory, which shows on screen and harms nothing else. So their
// answers are not checked; the making of windows and drawing resources is.

namespace pelmora {
namespace {

constexpr wchar_t kWindowClass[] = L"PelmoraMFU5Window";
// The control's surface: red 212, green 208, blue 200.
constexpr COLORREF kBackground = RGB(212, 208, 200);
// The total bar: grey behind, the progress images' blue in front.
constexpr COLORREF kBarBackground = RGB(128, 128, 128);
// LayOut takes only the bar's position from the computed layout; its size stays this one.
constexpr int kBarWidth = 82, kBarHeight = 12;

// Columns of the file list: a hidden first column that holds the row's item, then these.
enum Column { kHiddenColumn, kSequenceColumn, kFileNameColumn, kSizeColumn, kProgressColumn, kStatusColumn };
struct ColumnSetting {
    int width;
    int format;
};
// The entries stand in the order of Column, which MakeChildren uses as the index: kSizeColumn is 3
// and gets 80 pixels, aligned right. A list view keeps its column 0 left-aligned whatever is
// asked, so the sequence number can be centred only because it sits in column 1.
const ColumnSetting kColumns[] = {
    {0, LVCFMT_LEFT},   {40, LVCFMT_CENTER},  {150, LVCFMT_LEFT},
    {80, LVCFMT_RIGHT}, {102, LVCFMT_CENTER}, {70, LVCFMT_CENTER},
};

void SetText(HWND window, const wchar_t* text) {
    // Our own child windows: setting their text cannot fail but for lack of memory, which shows.
    SetWindowTextW(window, text);
}

}  // namespace

UploadControlWindow::UploadControlWindow(UploadControlObject& control, HWND parent, const RECT& position)
    : control_(control) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    ThrowLastErrorIf(!InitCommonControlsEx(&controls), L"InitCommonControlsEx(upload control)");
    // The brush is made before the window, since HandleMessage paints with it as soon as the
    // window is attached.
    background_.reset(ThrowLastErrorIfNull(CreateSolidBrush(kBackground), L"CreateSolidBrush(upload control)"));
    WindowClassLook look;
    look.cursor = LoadCursorW(nullptr, IDC_ARROW);  // a stock cursor; none is shown if it fails
    ThrowLastErrorIf(!Windows::Register(kWindowClass, look), L"RegisterClassEx(upload control)");
    images_ = BuildProgressImages();
    window_.reset(ThrowLastErrorIfNull(
        Windows::Create(WS_EX_CONTROLPARENT, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, position.left,
                        position.top, position.right - position.left, position.bottom - position.top, parent, nullptr),
        L"CreateWindowEx(upload control)"));
    // The messages of its making went to the default handling: the window serves from here on.
    Windows::Attach(window_.get(), this);
    MakeChildren();
    // From here on the control may call the face's methods, which look up the children by id, so
    // the children must exist first.
    control_.SetFace(this);
    ApplyLanguage();
    ShowMultiFileButtons(control_.Properties().multiFile);
    ShowList();
    LayOut();
}

UploadControlWindow::~UploadControlWindow() {
    // The control's face is cleared only if it is still this window; another that has taken its
    // place stays. The window handle itself goes after this body: members are destroyed in reverse
    // order, so window_ goes before the brush and the images it draws with.
    if (control_.Face() == this) control_.SetFace(nullptr);
    // Messages that come while it is destroyed find no owner.
    Windows::Detach(window_.get());
}

// Makes the children at position 0, 0 and leaves their places to LayOut. The order of making is
// also the order of the Tab key: the buttons from kBrowse to kCancel, then the list.
void UploadControlWindow::MakeChildren() {
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const auto make = [&](const wchar_t* windowClass, DWORD style, int id, int width, int height) {
        // For a child window the menu argument carries its id, by which ChildWindow finds it and
        // WM_COMMAND names it.
        HWND child = ThrowLastErrorIfNull(
            CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, window_.get(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr),
            L"CreateWindowEx(upload control child)");
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return child;
    };
    // The button ids run without a gap from 101 to 107, so a Child added between kBrowse and
    // kCancel becomes a push button too.
    for (int id = kBrowse; id <= kCancel; ++id)
        make(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, id, kButtonWidth, kButtonHeight);
    // Without LVS_SHAREIMAGELISTS the list view would destroy the image list along with itself,
    // although images_ owns it.
    HWND list = make(WC_LISTVIEWW,
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP,
                     kList, 100, 100);
    // The progress image stands in a subitem, where a list view draws images only with
    // LVS_EX_SUBITEMIMAGES.
    ListView_SetExtendedListViewStyle(list, LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    ListView_SetImageList(list, images_.get(), LVSIL_SMALL);
    for (int column = kHiddenColumn; column <= kStatusColumn; ++column) {
        LVCOLUMNW settings = {};
        settings.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        settings.fmt = kColumns[column].format;
        settings.cx = kColumns[column].width;
        // The titles stay empty until ApplyLanguage sets them.
        settings.pszText = const_cast<wchar_t*>(L"");
        settings.iSubItem = column;
        ThrowLastErrorIf(ListView_InsertColumn(list, column, &settings) < 0, L"ListView_InsertColumn(upload control)");
    }
    make(L"STATIC", SS_LEFT | SS_NOPREFIX, kLabel, 10, 14);
    HWND bar = make(PROGRESS_CLASSW, PBS_SMOOTH, kBar, kBarWidth, kBarHeight);
    // With a range of 0 to 100 a percentage serves directly as the bar's position.
    SendMessageW(bar, PBM_SETRANGE32, 0, 100);
    SendMessageW(bar, PBM_SETBKCOLOR, 0, kBarBackground);
    SendMessageW(bar, PBM_SETBARCOLOR, 0, kProgressBarColour);
}

// Puts the initial total text in the label, replacing any total shown there; the bar's position
// and the rows stay as they are.
void UploadControlWindow::ApplyLanguage() {
    const UploadControlTexts& texts = control_.Texts();
    SetText(ChildWindow(kLabel), texts.totalInitial);
    const std::pair<Child, const wchar_t*> captions[] = {
        {kBrowse, texts.browseCaption}, {kRemove, texts.removeCaption}, {kEmpty, texts.emptyCaption},
        {kUp, texts.upCaption},         {kDown, texts.downCaption},     {kUpload, texts.uploadCaption},
        {kCancel, texts.cancelCaption},
    };
    for (const auto& [child, caption] : captions) SetText(ChildWindow(child), caption);
    const std::pair<int, const wchar_t*> titles[] = {
        {kSequenceColumn, texts.sequenceTitle}, {kFileNameColumn, texts.fileNameTitle}, {kSizeColumn, texts.sizeTitle},
        {kProgressColumn, texts.progressTitle}, {kStatusColumn, texts.statusTitle},
    };
    for (const auto& [column, title] : titles) {
        LVCOLUMNW settings = {};
        // Only the text is named in the mask, so the column keeps its width and alignment.
        settings.mask = LVCF_TEXT;
        settings.pszText = const_cast<wchar_t*>(title);
        ListView_SetColumn(ChildWindow(kList), column, &settings);
    }
    // The label's width follows its text, so a new text needs a new layout.
    LayOut();
}

// LayOut moves hidden buttons too, so they are in place when shown again.
void UploadControlWindow::ShowMultiFileButtons(bool shown) {
    for (const Child child : {kRemove, kEmpty, kUp, kDown}) ShowWindow(ChildWindow(child), shown ? SW_SHOW : SW_HIDE);
}

// Rebuilds the rows from the records, which suits any change of their number or order; for
// progress or status alone, RepaintRow is enough.
void UploadControlWindow::ShowList() {
    HWND list = ChildWindow(kList);
    ListView_DeleteAllItems(list);
    const auto& records = control_.Files().Records();
    for (size_t i = 0; i < records.size(); ++i) SetRowCells(static_cast<int32_t>(i + 1), true);
    const int32_t selected = control_.SelectedRow();
    if (selected > 0) {
        // Selecting the row sends LVN_ITEMCHANGED to HandleMessage, which calls SelectRow with
        // this same row number before the call returns.
        ListView_SetItemState(list, selected - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, selected - 1, FALSE);
    }
    UpdateButtons();
}

// With `inserted` a new item is added and its cells filled; without it only the progress image and
// the status are rewritten, as during a run. Row 1 is records[0] and list item 0.
void UploadControlWindow::SetRowCells(int32_t row, bool inserted) {
    HWND list = ChildWindow(kList);
    const auto& records = control_.Files().Records();
    // Row 0 would pass the second test and then index before the first record, hence the test
    // against 1.
    if (row < 1 || static_cast<size_t>(row) > records.size()) return;
    const UploadFileRecord& record = records[row - 1];
    const int item = row - 1;
    if (inserted) {
        // The item itself is the empty cell of the hidden column. The visible cells are its
        // subitems and can be set only once it exists.
        LVITEMW first = {};
        first.mask = LVIF_TEXT;
        first.iItem = item;
        first.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list, &first);
        const std::wstring sequence = std::to_wstring(row);
        ListView_SetItemText(list, item, kSequenceColumn, const_cast<wchar_t*>(sequence.c_str()));
        ListView_SetItemText(list, item, kFileNameColumn, const_cast<wchar_t*>(record.displayName.c_str()));
        ListView_SetItemText(list, item, kSizeColumn, const_cast<wchar_t*>(record.sizeText.c_str()));
    }
    LVITEMW progress = {};
    progress.mask = LVIF_IMAGE;
    progress.iItem = item;
    progress.iSubItem = kProgressColumn;
    // An image list counts from 0, so a ProgressImageIndex of 1 means image 0.
    progress.iImage = ProgressImageIndex(record.progress) - 1;
    ListView_SetItem(list, &progress);
    ListView_SetItemText(list, item, kStatusColumn,
                         const_cast<wchar_t*>(StatusTextOf(control_.Texts(), record.uploadStatus)));
}

void UploadControlWindow::RepaintRow(int32_t row) { SetRowCells(row, false); }

void UploadControlWindow::UpdateButtons() {
    const ListButtons buttons = control_.Buttons();
    const std::pair<Child, bool> states[] = {
        {kUpload, buttons.upload}, {kRemove, buttons.remove}, {kEmpty, buttons.empty},
        {kUp, buttons.up},         {kDown, buttons.down},
    };
    for (const auto& [child, enabled] : states) EnableWindow(ChildWindow(child), enabled);
}

void UploadControlWindow::SetControlsEnabled(bool enabled) {
    // kCancel is left out, so its state does not change when the others are disabled for a run.
    for (const Child child : {kBrowse, kRemove, kEmpty, kUp, kDown, kList, kUpload})
        EnableWindow(ChildWindow(child), enabled);
    // Back from a run: the list buttons follow the list again.
    if (enabled) UpdateButtons();
}

// The question goes on to the control's own AskRetry, reached through its BlockUploadView base;
// this window shows nothing for it.
bool UploadControlWindow::AskRetry(int32_t errorCount) {
    return static_cast<BlockUploadView&>(control_).AskRetry(errorCount);
}

void UploadControlWindow::ShowTotal(const BlockUploadTotals& totals) { ShowTotalText(totals, true); }
void UploadControlWindow::ShowIdleTotal(const BlockUploadTotals& totals) { ShowTotalText(totals, false); }

void UploadControlWindow::ShowTotalText(const BlockUploadTotals& totals, bool withIndex) {
    const TotalDisplay display = TotalDisplayOf(totals, withIndex, control_.Texts());
    SetText(ChildWindow(kLabel), display.text.c_str());
    SendMessageW(ChildWindow(kBar), PBM_SETPOS, display.percent, 0);
    LayOut();
}

// Measures the label's text, has the places computed from the client size and that width, then
// moves the children. A client rectangle starts at 0, 0, so its right and bottom are the width and
// height.
void UploadControlWindow::LayOut() {
    RECT client{};
    if (!GetClientRect(window_.get(), &client)) return;
    // The label sizes itself to its text.
    HWND label = ChildWindow(kLabel);
    SIZE textSize{};
    {
        const WindowDc dc(label);
        // A fresh device context has the system font, so the label's own must be selected for the
        // measured width to match what it draws. Declared after dc, this ends first, while the
        // context still exists.
        const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
        const int length = GetWindowTextLengthW(label);
        // GetWindowTextW also writes a NUL: a text of 5 characters needs room for 6, while the
        // measuring takes 5.
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(label, text.data(), length + 1);
        GetTextExtentPoint32W(dc.get(), text.c_str(), length, &textSize);
    }
    const std::optional<ControlLayout> layout = LayOutControl(client.right, client.bottom, textSize.cx);
    if (!layout) return;  // too small: the last layout stays
    const std::pair<Child, const ChildRect*> rects[] = {
        {kBrowse, &layout->browse}, {kRemove, &layout->remove}, {kEmpty, &layout->empty},   {kUp, &layout->up},
        {kDown, &layout->down},     {kList, &layout->list},     {kUpload, &layout->upload}, {kCancel, &layout->cancel},
    };
    for (const auto& [child, rect] : rects)
        MoveWindow(ChildWindow(child), rect->left, rect->top, rect->width, rect->height, TRUE);
    MoveWindow(label, layout->labelLeft, layout->labelTop, textSize.cx, textSize.cy, TRUE);
    MoveWindow(ChildWindow(kBar), layout->barLeft, layout->barTop, kBarWidth, kBarHeight, TRUE);
    // The file name column takes its width from the layout; the others keep theirs from kColumns.
    ListView_SetColumnWidth(ChildWindow(kList), kFileNameColumn, layout->fileNameColumn);
}

void UploadControlWindow::OnCommand(int id) {
    switch (id) {
        case kBrowse:
            control_.ClickBrowse();
            break;
        case kRemove:
            control_.ClickRemove();
            break;
        case kEmpty:
            control_.ClickEmpty();
            break;
        case kUp:
            control_.ClickUp();
            break;
        case kDown:
            control_.ClickDown();
            break;
        case kUpload:
            control_.ClickUpload();
            break;
        case kCancel:
            control_.ClickCancel();
            break;
    }
}

// Messages not answered here go to the default handling.
LRESULT UploadControlWindow::HandleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            LayOut();
            return 0;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window_.get(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
            // A result of 1 tells the system that the background is done. WS_CLIPCHILDREN keeps
            // the fill off the children, so they do not flicker.
            return 1;
        }
        case WM_CTLCOLORSTATIC:
            // The total label is transparent on the control's surface.
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // The label's background is painted with this brush, which stays owned by background_.
            return reinterpret_cast<LRESULT>(background_.get());
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                // The page may release the control from an event: keep it for the click.
                const Microsoft::WRL::ComPtr<_PelmoraMFU5> keep(&control_);
                OnCommand(LOWORD(wParam));
            }
            return 0;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == kList && header->code == LVN_ITEMCHANGED) {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                // A change of selection is notified for the row that loses it and for the one that
                // gains it; only the gain counts. Going from row 2 to row 4 calls SelectRow once,
                // with item 3 plus 1.
                if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED)) {
                    control_.SelectRow(change->iItem + 1);
                    UpdateButtons();
                }
            }
            return 0;
        }
    }
    return DefWindowProcW(window_.get(), message, wParam, lParam);
}

}  // namespace pelmora
