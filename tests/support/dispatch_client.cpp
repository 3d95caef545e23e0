#include "tests/support/dispatch_client.h"

#include <vector>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

namespace pelmora::testing {

DispatchClient DispatchClient::Create(const wchar_t* progId, HRESULT* result) {
    CLSID clsid;
    HRESULT code = CLSIDFromProgID(progId, &clsid);
    Microsoft::WRL::ComPtr<IDispatch> object;
    if (SUCCEEDED(code)) code = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object));
    if (result) *result = code;
    return DispatchClient(object);
}

DISPID DispatchClient::IdOf(const std::wstring& name) const {
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name.c_str())};
    if (FAILED(object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return DISPID_UNKNOWN;
    return id;
}

CallResult DispatchClient::Invoke(const std::wstring& name, WORD flags,
                                  std::initializer_list<Variant> arguments) const {
    CallResult result;
    const DISPID id = IdOf(name);
    if (id == DISPID_UNKNOWN) {
        result.code = DISP_E_UNKNOWNNAME;
        return result;
    }
    // Arguments go in reverse order.
    std::vector<VARIANT> reversed;
    for (auto it = arguments.end(); it != arguments.begin();) reversed.push_back(*(--it)->get());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID namedPut = DISPID_PROPERTYPUT;
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    UniqueExcepInfo exception;
    UINT argumentError = 0;
    result.code =
        object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                        flags == DISPATCH_PROPERTYPUT ? nullptr : result.value.get(), exception.get(), &argumentError);
    if (result.code == DISP_E_EXCEPTION) {
        result.description = exception.Description();
        if (FAILED(exception.get()->scode)) result.code = exception.get()->scode;
    }
    return result;
}

CallResult DispatchClient::Get(const std::wstring& name) const { return Invoke(name, DISPATCH_PROPERTYGET, {}); }
CallResult DispatchClient::Put(const std::wstring& name, const Variant& value) const {
    return Invoke(name, DISPATCH_PROPERTYPUT, {value});
}
CallResult DispatchClient::Call(const std::wstring& name, std::initializer_list<Variant> arguments) const {
    return Invoke(name, DISPATCH_METHOD, arguments);
}

std::wstring DispatchClient::GetText(const std::wstring& name) const {
    CallResult result = Get(name);
    if (FAILED(result.code)) return L"<failed " + std::to_wstring(static_cast<unsigned long>(result.code)) + L">";
    return result.value.Text();
}

}  // namespace pelmora::testing
