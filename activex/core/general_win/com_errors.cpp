#include "activex/core/general_win/com_errors.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <exception>
#include <new>

#include "common/win/win_text.h"
#include "activex/core/general_win/thread_state.h"

namespace pelmora {
namespace {

const wchar_t kOutOfMemory[] = L"Out of memory";
const wchar_t kUnexpected[] = L"Unexpected failure";

thread_local InjectedFault t_injectedFault = nullptr;

// What the exception being handled stands for: its code, and its description, or the fixed
// text in `fallback` when it has none or there was no memory to make it.
struct Failure {
    HRESULT code = E_UNEXPECTED;
    std::wstring description;
    const wchar_t* fallback = kUnexpected;
    const wchar_t* text() const noexcept { return description.empty() ? fallback : description.c_str(); }
};

Failure DescribeCurrentException() noexcept {
    Failure failure;
    try {
        try {
            throw;
        } catch (const WinError& error) {
            failure.code = FAILED(error.code()) ? error.code() : E_FAIL;
            failure.description = Utf8Description(error.what());
        } catch (const std::bad_alloc&) {
            failure.code = E_OUTOFMEMORY;
            failure.fallback = kOutOfMemory;
        } catch (const std::exception& error) {
            failure.code = E_FAIL;
            failure.description = Utf8Description(error.what());
        } catch (...) {
            failure.code = E_UNEXPECTED;
        }
    } catch (...) {
        failure.description.clear();  // no memory for the description
        failure.fallback = kOutOfMemory;
    }
    return failure;
}

}  // namespace

std::wstring Utf8Description(const char* text) { return Utf8ToWide(text ? text : ""); }

HRESULT FailCall(HRESULT code, const wchar_t* description, const GUID& interfaceId) noexcept {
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

HRESULT FailCurrentException(const GUID& interfaceId) noexcept {
    const Failure failure = DescribeCurrentException();
    return FailCall(failure.code, failure.text(), interfaceId);
}

HRESULT RecordCurrentException() noexcept {
    const Failure failure = DescribeCurrentException();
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
