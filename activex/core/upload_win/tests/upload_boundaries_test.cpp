// No exception leaves the upload machinery's callbacks: the request's calls into the relay and
// the platform's message window record the failure in the shared error text and answer a default.
#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <stdexcept>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/upload_win/ready_state_relay.h"
#include "activex/core/upload_win/xmlhttp_upload_platform.h"
#include "tests/support/dispatch_client.h"

using namespace pelmora;

namespace {

class UploadBoundaries : public ::testing::Test {
protected:
    void SetUp() override { CurrentThreadState().errorText.clear(); }
    void TearDown() override {
        SetInjectedFaultForTesting(nullptr);
        CurrentThreadState().errorText.clear();
    }
    pelmora::testing::ComApartment apartment;
};

// A bare COM object to stand in for the editor object that owns the platform.
class Owner final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = riid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    ULONG references = 1;
};

// The upload message window of this thread. Message-only windows are found across the whole
// desktop, and the programs running beside this one have upload windows of their own.
HWND ThisThreadsUploadWindow() {
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, L"PelmoraUploadMessages", nullptr));)
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) return window;
    return nullptr;
}

HRESULT CallRelay(IDispatch* relay) {
    DISPPARAMS none = {};
    VARIANT result;
    VariantInit(&result);
    return relay->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, nullptr,
                         nullptr);
}

}  // namespace

TEST_F(UploadBoundaries, ARelayWhoseOwnerFailsAnswersAFailureAndRecordsIt) {
    struct Case {
        void (*fail)();
        const wchar_t* recorded;
    } const cases[] = {
        {[] { throw std::bad_alloc(); }, L"Out of memory"},
        {[] { throw std::runtime_error("state change failed"); }, L"state change failed"},
        {[] { throw WinError(E_ACCESSDENIED, "readyState: denied"); }, L"readyState: denied"},
        {[] { throw 42; }, L"Unexpected failure"},
    };
    for (const Case& c : cases) {
        CurrentThreadState().errorText.clear();
        auto relay = ReadyStateRelay::Create(c.fail);
        EXPECT_TRUE(FAILED(CallRelay(relay.Get())));
        EXPECT_EQ(CurrentThreadState().errorText, c.recorded);
    }
    int calls = 0;
    auto relay = ReadyStateRelay::Create([&] { ++calls; });
    EXPECT_EQ(CallRelay(relay.Get()), S_OK);
    EXPECT_EQ(calls, 1);
}

TEST_F(UploadBoundaries, TheMessageWindowRecordsAFailureAndAnswersZero) {
    Owner owner;
    {
        XmlHttpUploadPlatform platform(&owner);
        HWND window = ThisThreadsUploadWindow();
        ASSERT_NE(window, nullptr);
        SetInjectedFaultForTesting([] { throw std::bad_alloc(); });
        EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, 0), 0);
        EXPECT_EQ(SendMessageW(window, WM_TIMER, 1, 0), 0);
        SetInjectedFaultForTesting(nullptr);
        EXPECT_EQ(CurrentThreadState().errorText, L"Out of memory");
        // The window still works: without a request nothing happens.
        CurrentThreadState().errorText.clear();
        EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, 0), 0);
        EXPECT_EQ(CurrentThreadState().errorText, L"");
    }
    EXPECT_EQ(owner.references, 1u);
}
