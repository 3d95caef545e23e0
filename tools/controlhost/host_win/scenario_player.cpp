/*
 * Hosts an in-process control in a window and drives it one scenario step at a time. The
 * constructor builds the frame, event sink and site, connects the sink and then activates the
 * control in place. Play turns each step into a property put, a posted command, a queued answer, a
 * wait or a picture. Everything here runs on one thread, and waits pump its messages so that the
 * control can work and fire events; only modal windows are answered from the answerer's own
 * thread. The destructor disconnects and releases in an order that lets the control's library
 * finish.
 */
#include "tools/controlhost/host_win/scenario_player.h"

#include <commctrl.h>

#include <array>
#include <functional>
#include <utility>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

using Microsoft::WRL::ComPtr;

// Where the control sits in the container's window: its own default size.
constexpr RECT kControlPosition{10, 10, 10 + 600, 10 + 368};
// What a wait for a file allows before the step fails (for an event: see the "limit" step).
constexpr ULONGLONG kAddWaitMilliseconds = 30000;
constexpr ULONGLONG kUnloadWaitMilliseconds = 10000;

// The control's child windows by their ids, as its window makes them.
constexpr int kListId = 108;
// The names are the words a click step uses, matched exactly; the ids serve both GetDlgItem and
// WM_COMMAND.
constexpr std::array<std::pair<const char*, int>, 7> kButtonIds = {
    {{"browse", 101}, {"remove", 102}, {"empty", 103}, {"up", 104}, {"down", 105}, {"upload", 106}, {"cancel", 107}}};

// Lets messages run until `done` answers true (true) or the time is up (false).
bool PumpUntil(const std::function<bool()>& done, ULONGLONG milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    // The condition is looked at before the clock, so even a limit of 0 gives it one chance. A
    // modal loop inside the pump can hold this past the limit, since the time is checked only
    // after the pump returns.
    for (;;) {
        ProcessPendingMessages();
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        // Woken by the next message or after a short while; either way the loop looks again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

[[noreturn]] void ThrowStep(const std::wstring& text) { ThrowWithDescription(E_FAIL, text); }

}  // namespace

// Must run on the thread that is to play the steps: the answerer looks for modal windows of the
// thread constructed on, and it is already running when the control is activated.
ScenarioPlayer::ScenarioPlayer(const std::wstring& progId, const std::wstring& eventsFile)
    : answerer_(GetCurrentThreadId()) {
    // STATIC is a predefined class, so none has to be registered. The control reaches to 610 by
    // 378, which leaves the rest of 640 by 430 for caption and borders.
    frame_.reset(CreateWindowExW(0, L"STATIC", L"Pelmora control host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                                 640, 430, nullptr, nullptr, nullptr, nullptr));
    ThrowLastErrorIfNull(frame_.get(), L"CreateWindowExW(container)");
    ShowWindow(frame_.get(), SW_SHOWNORMAL);  // answers the previous state, not a failure
    events_ = MakeComObject<EventRecorder>(eventsFile);
    if (!events_->Writable()) ThrowStep(L"Cannot write the events file " + eventsFile);
    site_ = MakeComObject<ContainerSite>(frame_.get(), kControlPosition);

    CLSID classId{};
    ThrowIfFailed(CLSIDFromProgID(progId.c_str(), &classId), (L"CLSIDFromProgID(" + progId + L")").c_str());
    // In-process only: the destructor looks for the control's library among the modules of this
    // process.
    ThrowIfFailed(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                   reinterpret_cast<void**>(control_.GetAddressOf())),
                  (L"CoCreateInstance(" + progId + L")").c_str());
    ThrowIfFailed(control_->SetClientSite(site_.Get()), L"IOleObject::SetClientSite");
    ComPtr<IOleControl> oleControl;
    // The interface is optional. DISPID_UNKNOWN tells the control that any ambient property may
    // have changed, so it reads them from the site just set.
    if (SUCCEEDED(control_.As(&oleControl)))
        ThrowIfFailed(oleControl->OnAmbientPropertyChange(DISPID_UNKNOWN), L"IOleControl::OnAmbientPropertyChange");

    // Events first, so nothing the activation fires is lost.
    ComPtr<IProvideClassInfo2> classInfo;
    ThrowIfFailed(control_.As(&classInfo), L"IProvideClassInfo2");
    IID eventsId{};
    ThrowIfFailed(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventsId), L"IProvideClassInfo2::GetGUID");
    // Has to come before Advise, which asks the sink for this very interface.
    events_->ListenTo(eventsId);
    ComPtr<IConnectionPointContainer> points;
    ThrowIfFailed(control_.As(&points), L"IConnectionPointContainer");
    ThrowIfFailed(points->FindConnectionPoint(eventsId, eventPoint_.GetAddressOf()), L"FindConnectionPoint");
    ThrowIfFailed(eventPoint_->Advise(static_cast<IDispatch*>(events_.Get()), &cookie_), L"IConnectionPoint::Advise");

    RECT position = kControlPosition;
    ThrowIfFailed(control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, frame_.get(), &position),
                  L"IOleObject::DoVerb(in place)");
    ComPtr<IOleInPlaceObject> inPlace;
    ThrowIfFailed(control_.As(&inPlace), L"IOleInPlaceObject");
    // Clicks, the row count and screenshots all go to this window.
    ThrowIfFailed(inPlace->GetWindow(&controlWindow_), L"IOleInPlaceObject::GetWindow");
    ProcessPendingMessages();
}

ScenarioPlayer::~ScenarioPlayer() {
    // Teardown answers are not checked: nothing more can be done about them here, and the
    // program's result is already decided.
    if (eventPoint_) eventPoint_->Unadvise(cookie_);
    eventPoint_.Reset();
    if (control_) {
        control_->Close(OLECLOSE_NOSAVE);
        control_->SetClientSite(nullptr);
    }
    // The last reference held here must go before the wait below, as a living object keeps
    // DllCanUnloadNow from answering S_OK.
    control_.Reset();
    // As a page's container frees unused libraries: the control's library keeps itself loaded
    // while requests it aborted are still to be released.
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    // Null when no library of that name is loaded, as with a ProgID served by another one; the
    // wait is then skipped.
    HMODULE library = GetModuleHandleW(L"Pelmora5.dll");
    const auto canUnload =
        library ? reinterpret_cast<CanUnload>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")))
                : nullptr;
    if (canUnload) PumpUntil([canUnload] { return canUnload() == S_OK; }, kUnloadWaitMilliseconds);
}

void ScenarioPlayer::Play(const ScenarioStep& step) {
    const std::wstring value = Utf8ToWide(step.value);
    switch (step.verb) {
        case StepVerb::Set:
            PutProperty(Utf8ToWide(step.name), value);
            break;
        case StepVerb::Add:
            AddFile(value);
            break;
        case StepVerb::Click:
            Click(step.value);
            break;
        case StepVerb::Answer:
            // Only queued, so an answer step must stand before the click that opens its box. Any
            // value but yes and no presses OK.
            answerer_.QueueAnswer(step.value == "yes" ? IDYES : step.value == "no" ? IDNO : IDOK);
            break;
        case StepVerb::Pump:
            // The condition is never true, so the full time passes and the false result is
            // expected.
            PumpUntil([] { return false; }, static_cast<ULONGLONG>(step.milliseconds));
            break;
        case StepVerb::Wait:
            WaitForEvent(value);
            break;
        case StepVerb::Limit:
            waitMilliseconds_ = static_cast<ULONGLONG>(step.milliseconds);
            break;
        case StepVerb::Screenshot:
            Screenshot(value);
            break;
    }
    // A click step has only posted its command; it is carried out here. If it opens a modal
    // window, Play does not return until that window is closed.
    ProcessPendingMessages();
}

void ScenarioPlayer::PutProperty(const std::wstring& name, const std::wstring& value) {
    ComPtr<IDispatch> dispatch;
    ThrowIfFailed(control_.As(&dispatch), L"IDispatch");
    std::wstring nameCopy = name;
    LPOLESTR names[] = {nameCopy.data()};
    DISPID member = 0;
    ThrowIfFailed(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member),
                  (L"GetIDsOfNames(" + name + L")").c_str());
    UniqueVariant argument;
    argument.get()->vt = VT_BSTR;
    // Every value travels as a string, so "set BlockSize 4" passes "4" and the control converts
    // it. An empty value still gets a BSTR, so null means lack of memory.
    argument.get()->bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    if (!argument.get()->bstrVal) ThrowIfFailed(E_OUTOFMEMORY, L"SysAllocStringLen");
    // A property put must name its single argument DISPID_PROPERTYPUT, or IDispatch
    // implementations may refuse it.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{argument.get(), &named, 1, 1};
    UniqueExcepInfo exception;
    ThrowIfFailed(dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr,
                                   exception.get(), nullptr),
                  (L"set " + name).c_str());
}

int ScenarioPlayer::RowCount() const {
    return static_cast<int>(SendMessageW(GetDlgItem(controlWindow_, kListId), LVM_GETITEMCOUNT, 0, 0));
}

void ScenarioPlayer::AddFile(const std::wstring& path) {
    const int before = RowCount();
    // Queued before the click, because the answerer cancels a file dialog for which it has no
    // name.
    answerer_.QueueFileName(path);
    Click("browse");
    if (!PumpUntil([&] { return RowCount() > before; }, kAddWaitMilliseconds))
        ThrowStep(L"add: the control did not list " + path);
}

void ScenarioPlayer::Click(const std::string& button) {
    for (const auto& [name, id] : kButtonIds) {
        // For "upload" the command carries id 106 and goes to the control's window, not to the
        // button itself.
        if (button != name) continue;
        // Posted, as a click is: a modal window the click opens runs its loop inside the pump.
        ThrowLastErrorIf(!PostMessageW(controlWindow_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                       reinterpret_cast<LPARAM>(GetDlgItem(controlWindow_, id))),
                         L"PostMessageW(click)");
        return;
    }
    ThrowStep(L"click: no button " + Utf8ToWide(button));
}

void ScenarioPlayer::WaitForEvent(const std::wstring& start) {
    const auto& events = events_->Events();
    size_t found = 0;
    const bool came = PumpUntil(
        [&] {
            // Starts after the last match, so an event that came before this step still counts.
            // Indexes are used because the list may grow and move while messages run.
            for (size_t i = waitedEvents_; i < events.size(); ++i) {
                if (events[i].rfind(start, 0) == 0) {
                    found = i;
                    return true;
                }
            }
            return false;
        },
        waitMilliseconds_);
    if (!came) ThrowStep(L"wait: no event " + start);
    // Passed-over events are used up too: if the third of three events matches, this becomes 3 and
    // later waits cannot see the first two.
    waitedEvents_ = found + 1;
}

void ScenarioPlayer::Screenshot(const std::wstring& path) {
    // Painted now, then copied from the screen as the user sees it.
    ThrowLastErrorIf(
        !RedrawWindow(frame_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW),
        L"RedrawWindow");
    ProcessPendingMessages();
    RECT client{};
    ThrowLastErrorIf(!GetClientRect(controlWindow_, &client), L"GetClientRect(control)");
    const WindowDc screen(controlWindow_);
    const UniqueMemoryDc copy(CreateCompatibleDC(screen.get()));
    ThrowLastErrorIfNull(copy.get(), L"CreateCompatibleDC");
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give a
    // monochrome picture.
    const UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    ThrowLastErrorIfNull(picture.get(), L"CreateCompatibleBitmap");
    {
        // The inner scope ends the selection before saving, since GDI calls that read a bitmap's
        // bits want it selected into no DC.
        const SelectedObject selected(copy.get(), picture.get());
        ThrowLastErrorIf(!BitBlt(copy.get(), 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY),
                         L"BitBlt(control)");
    }
    SaveBitmapAs saver;
    if (!saver.SavePictureFromHDC(picture.get(), path)) ThrowStep(L"screenshot: cannot write " + path);
}

}  // namespace pelmora
