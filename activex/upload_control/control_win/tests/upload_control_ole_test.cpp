// The upload control embedded as a container embeds it: client site, in-place activation into
// the site's window, moving, deactivating and closing, also during a run.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "activex/core/general_win/message_pump.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/control_win/upload_control_object.h"
#include "activex/upload_control/control_win/upload_control_window.h"
#include "common/win/owners.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// A container's site: in-place activation into `window` at `position`; records the calls.
class TestSite final : public IOleClientSite, public IOleInPlaceSite {
public:
    // The window may be null, and the fixture passes null. GetWindow then succeeds with a null
    // handle, so the frame reaches the control only as the parent argument of DoVerb.
    TestSite(HWND window, RECT position) : window_(window), position_(position) {}

    // Both bases derive from IUnknown, so each answer needs a cast that picks one. IUnknown is
    // answered through IOleClientSite every time, because COM compares that pointer to tell
    // whether two interfaces belong to one object.
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *object = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *object = static_cast<IOleInPlaceSite*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Reaching zero deletes nothing: the site is a member of the fixture, and the count serves
    // only as evidence of who still holds it.
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP GetWindow(HWND* window) override {
        *window = window_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override {
        calls.push_back(L"OnInPlaceActivate");
        return S_OK;
    }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    // Position and clip are the same rectangle, so no part of the control is cut off. Null frame
    // and document mean there is no border space or menu to negotiate, and the frame info is left
    // untouched.
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO) override {
        *frame = nullptr;
        *document = nullptr;
        *position = position_;
        *clip = position_;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override {
        calls.push_back(L"OnInPlaceDeactivate");
        return S_OK;
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // The one reference at the start stands for the fixture. A test that ends with 1 has therefore
    // seen every AddRef by the control matched by a Release.
    ULONG references = 1;
    std::vector<std::wstring> calls;

private:
    HWND window_;
    RECT position_;
};

class EmbeddedUploadControl : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests use frame, control
    // and ole without checking them. STATIC is a system window class and needs no registration.
    void SetUp() override {
        frame.reset(CreateWindowExW(0, L"STATIC", L"container", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                    nullptr, nullptr, nullptr, nullptr));
        ASSERT_TRUE(frame);
        ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(control.GetAddressOf())),
                  S_OK);
        ASSERT_EQ(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(ole.GetAddressOf())), S_OK);
    }
    // The site is set before the verb, the order in which a container embeds a control. A failed
    // assertion leaves only this helper, not the calling test, so the tests go on to check the
    // window themselves.
    void Activate() {
        ASSERT_EQ(ole->SetClientSite(&site), S_OK);
        ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, frame.get(), nullptr), S_OK);
    }
    // Null covers both a missing interface and a failing GetWindow, the latter being the answer
    // expected before activation. The check inside is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    HWND ControlWindow() {
        ComPtr<IOleInPlaceObject> inPlace;
        EXPECT_EQ(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace.GetAddressOf())),
                  S_OK);
        HWND window = nullptr;
        return inPlace && SUCCEEDED(inPlace->GetWindow(&window)) ? window : nullptr;
    }

    // Members are destroyed in reverse order, so the order here matters: the interfaces go first,
    // then the site they may still call, then the frame, and the apartment last.
    ComApartment apartment;
    UniqueWindow frame;
    // 610 - 10 makes the control 600 wide and 388 - 20 makes it 368 high.
    TestSite site{nullptr, RECT{10, 20, 610, 388}};
    ComPtr<_PelmoraMFU5> control;
    ComPtr<IOleObject> ole;
};

}  // namespace

TEST_F(EmbeddedUploadControl, AnswersAsAControlWithoutPersistedProperties) {
    DWORD status = 0;
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    // The registry test expects the same number as text under MiscStatus\1, so the two must change
    // together.
    EXPECT_EQ(status, 131473u);
    SIZEL extent{};
    EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    // Extents are in hundredths of a millimetre, 2540 to the inch. 563 pixels at 96 to the inch
    // give 14896 after integer division, whatever the resolution of the screen.
    EXPECT_EQ(extent.cx, 563 * 2540 / 96);
    ComPtr<IPersistPropertyBag> bag;
    ASSERT_EQ(control->QueryInterface(IID_IPersistPropertyBag, reinterpret_cast<void**>(bag.GetAddressOf())), S_OK);
    EXPECT_EQ(bag->InitNew(), S_OK);
    CLSID clsid{};
    EXPECT_EQ(bag->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(clsid == CLSID_PelmoraMFU5);
    ComPtr<IPersistStreamInit> stream;
    ASSERT_EQ(control->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(stream.GetAddressOf())), S_OK);
    // S_FALSE means unchanged. It is also a success code, so only an exact comparison tells it
    // from S_OK.
    EXPECT_EQ(stream->IsDirty(), S_FALSE);
    ComPtr<IViewObject2> view;
    EXPECT_EQ(control->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(view.GetAddressOf())), S_OK);
    ComPtr<IOleControl> oleControl;
    EXPECT_EQ(control->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(oleControl.GetAddressOf())), S_OK);
    EXPECT_EQ(ControlWindow(), nullptr) << "no window before activation";
}

TEST_F(EmbeddedUploadControl, ActivatesInPlaceInTheSitesWindowMovesAndDeactivates) {
    Activate();
    EXPECT_EQ(site.calls, (std::vector<std::wstring>{L"OnInPlaceActivate"}));
    HWND window = ControlWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(GetParent(window), frame.get());
    RECT rect{};
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points into the
    // frame makes left comparable with the site's 10.
    MapWindowPoints(nullptr, frame.get(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right - rect.left, 600);
    // The child constants double as dialog item ids, and the buttons must exist as soon as
    // activation returns.
    EXPECT_TRUE(GetDlgItem(window, UploadControlWindow::kUpload));

    ComPtr<IOleInPlaceObject> inPlace;
    ASSERT_EQ(control->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(inPlace.GetAddressOf())), S_OK);
    const RECT moved{0, 0, 400, 200};
    EXPECT_EQ(inPlace->SetObjectRects(&moved, &moved), S_OK);
    GetClientRect(window, &rect);
    // The client width equals the full width asked for, so the control's window has no border of
    // its own.
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(ole->DoVerb(OLEIVERB_SHOW, nullptr, &site, 0, frame.get(), nullptr), S_OK) << "a second verb keeps it";
    EXPECT_EQ(ControlWindow(), window);

    EXPECT_EQ(inPlace->InPlaceDeactivate(), S_OK);
    EXPECT_FALSE(IsWindow(window));
    // This also covers the second verb above: had it activated again, OnInPlaceActivate would be
    // listed twice.
    EXPECT_EQ(site.calls, (std::vector<std::wstring>{L"OnInPlaceActivate", L"OnInPlaceDeactivate"}));
    // Closing must still succeed on a control that is already deactivated. Clearing the site
    // afterwards is what makes the count below final.
    EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(ole->SetClientSite(nullptr), S_OK);
    EXPECT_EQ(site.references, 1u) << "the control lets the site go";
}

TEST_F(EmbeddedUploadControl, TheContainerMayCloseTheControlDuringARun) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    Activate();
    {
        // The inner scope releases these dispatch references early. If they lived to the end of
        // the test, resetting control below would not drop the last reference.
        ComPtr<IDispatch> dispatch;
        ASSERT_EQ(control.As(&dispatch), S_OK);
        const DispatchClient script(dispatch);
        ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=20")).code, S_OK);
        ASSERT_EQ(script.Put(L"BlockSize", L"1").code, S_OK);
    }
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring path = std::wstring(temp) + L"mfu_ole_close.png";
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before AddFiles sees it.
    std::ofstream(std::filesystem::path(path), std::ios::binary) << std::string(30000, 'x');
    // This plain pointer holds no reference and is valid only until control is reset.
    auto* object = static_cast<UploadControlObject*>(control.Get());
    ASSERT_EQ(object->AddFiles({path}), 0);
    HWND window = ControlWindow();
    // SendMessage returns once the click has been handled, so the run has started but its upload
    // is still pending when Running is asked.
    SendMessageW(GetDlgItem(window, UploadControlWindow::kUpload), BM_CLICK, 0, 0);
    ASSERT_TRUE(object->Running());
    // The container closes and releases the control with a block in flight.
    EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(object->Running());
    // SetClientSite(nullptr) is left out here, so the site's reference has to come back through
    // the closing and release of the control itself.
    ole.Reset();
    control.Reset();
    // At least 50 rounds of up to 20 ms are pumped, about a second when no messages arrive, and
    // more while requests are pending. Late completions thus meet an object its container has
    // already released.
    for (int i = 0; i < 50 || WinHttpBlockTransport::PendingRequests() > 0; ++i) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_EQ(site.references, 1u);
}
