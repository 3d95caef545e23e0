#include "activex/core/general_win/com_errors.h"

#include <oleauto.h>
#include <wrl/client.h>

#include "activex/core/general_win/thread_state.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

thread_local InjectedFault t_injectedFault = nullptr;

}  // namespace

std::wstring Utf8Description(const char* text) { return Utf8ToWide(text ? text : ""); }

HRESULT FailCall(HRESULT code, const wchar_t* description, const GUID& interfaceId) noexcept {
    // The error information is a courtesy to the caller: when it cannot be made or set, the
    // failed call still answers its code, so the results of these calls are not checked.
    Microsoft::WRL::ComPtr<ICreateErrorInfo> create;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(interfaceId);
        create->SetSource(const_cast<LPOLESTR>(L"Pelmora5"));
        create->SetDescription(const_cast<LPOLESTR>(description));
        Microsoft::WRL::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.As(&info))) SetErrorInfo(0, info.Get());
    }
    return code;
}

HRESULT FailCall(HRESULT code, const std::wstring& description, const GUID& interfaceId) noexcept {
    return FailCall(code, description.c_str(), interfaceId);
}

HRESULT FailCall(const CaughtFailure& failure, const GUID& interfaceId) noexcept {
    return FailCall(failure.code, failure.text(), interfaceId);
}

HRESULT RecordFailure(const CaughtFailure& failure) noexcept {
    try {
        CurrentThreadState().errorText = failure.text();
    } catch (...) {
        // No memory even for the record: the error text stays as it was.
    }
    return failure.code;
}

void SetInjectedFaultForTesting(InjectedFault fault) noexcept { t_injectedFault = fault; }

void RaiseInjectedFault() {
    if (t_injectedFault) t_injectedFault();
}

}  // namespace pelmora
