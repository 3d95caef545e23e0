/*
 * Turns a failure code and a text into the thread's COM error object, from which the caller of a
 * failed member can fetch the description.
 */
#include "com_errors.h"

#include <oleauto.h>
#include <wrl/client.h>

#include "common/win/win_text.h"

namespace pelmora {

std::wstring Utf8Description(const char* text) { return Utf8ToWide(text ? text : ""); }

HRESULT FailCall(HRESULT code, const std::wstring& description, const GUID& interfaceId) {
    Microsoft::WRL::ComPtr<ICreateErrorInfo> create;
    // A failure to build the error object is swallowed: the caller still gets `code`, only without
    // a description.
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        create->SetGUID(interfaceId);
        create->SetSource(const_cast<LPOLESTR>(L"Pelmora5"));
        create->SetDescription(const_cast<LPOLESTR>(description.c_str()));
        Microsoft::WRL::ComPtr<IErrorInfo> info;
        if (SUCCEEDED(create.As(&info))) SetErrorInfo(0, info.Get());
    }
    return code;
}

}  // namespace pelmora
