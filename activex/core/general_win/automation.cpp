#include "activex/core/general_win/automation.h"

#include <algorithm>
#include <vector>

#include "common/win/win_text.h"

namespace pelmora {

std::wstring DescribeFailure(HRESULT code) {
    Microsoft::WRL::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, &info) == S_OK && info) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)) && description && SysStringLen(description)) {
            std::wstring text = FromBstr(description);
            SysFreeString(description);
            return text;
        }
        SysFreeString(description);
    }
    wchar_t message[512] = {};
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(code),
                       0, message, 512, nullptr)) {
        std::wstring text = message;
        while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
        return text;
    }
    wchar_t hex[16];
    swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(code));
    return std::wstring(L"Error ") + hex;
}

AutomationResult CreateByProgId(const wchar_t* progId, Microsoft::WRL::ComPtr<IDispatch>& object) {
    object.Reset();
    CLSID clsid;
    HRESULT code = CLSIDFromProgID(progId, &clsid);
    if (SUCCEEDED(code))
        code = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(object.GetAddressOf()));
    if (SUCCEEDED(code)) return {};
    return {code, DescribeFailure(code)};
}

AutomationResult Invoke(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<VARIANT>& arguments,
                        VARIANT* result) {
    if (!object) return {E_POINTER, L"Object required"};
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT code = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(code)) return {code, std::wstring(L"Object doesn't support this property or method: ") + name};
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID namedPut = DISPID_PROPERTYPUT;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    if (result) VariantInit(result);
    code = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, &argumentError);
    AutomationResult outcome;
    if (code == DISP_E_EXCEPTION) {
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        outcome.code = FAILED(exception.scode) ? exception.scode : E_FAIL;
        outcome.description = FromBstr(exception.bstrDescription);
        if (outcome.description.empty()) outcome.description = DescribeFailure(outcome.code);
    } else if (FAILED(code)) {
        outcome.code = code;
        outcome.description = DescribeFailure(code);
    }
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return outcome;
}

VARIANT TextArgument(BSTR text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = text;
    return value;
}

VARIANT BoolArgument(bool flag) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

VARIANT LongArgument(long number) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

VARIANT DispatchArgument(IDispatch* object) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = object;
    return value;
}

}  // namespace pelmora
