/*
 * Creates automation objects and calls their members by name through IDispatch. Invoke looks the
 * name up, lays out the arguments as COM expects them and throws on a failing code, with
 * DescribeFailure supplying the text where the object gave none. The argument builders make
 * shallow VARIANTs that own nothing, so they must not be cleared.
 */
#include "activex/core/general_win/automation.h"

#include <algorithm>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/system_text.h"
#include "common/win/win_text.h"

namespace pelmora {

std::wstring DescribeFailure(HRESULT code) {
    Microsoft::WRL::ComPtr<IErrorInfo> info;
    // GetErrorInfo also takes the error object off the thread, so a second call for the same
    // failure falls back to the system's text. It answers S_FALSE, a success code, when there is
    // none, hence the exact S_OK test.
    if (GetErrorInfo(0, &info) == S_OK && info) {
        UniqueBstr description;
        if (SUCCEEDED(info->GetDescription(description.out())) && SysStringLen(description.get()) > 0) {
            return FromBstr(description.get());
        }
    }
    return SystemErrorText(code);
}

Microsoft::WRL::ComPtr<IDispatch> CreateByProgId(const wchar_t* progId) {
    CLSID clsid;
    HRESULT code = CLSIDFromProgID(progId, &clsid);
    Microsoft::WRL::ComPtr<IDispatch> object;
    if (SUCCEEDED(code)) {
        code = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(object.GetAddressOf()));
    }
    // Reached by both a failed ProgID lookup, which skips the creation, and a failed creation.
    if (FAILED(code)) ThrowWithDescription(code, DescribeFailure(code));
    return object;
}

void Invoke(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<VARIANT>& arguments,
            VARIANT* result) {
    if (!object) throw WinError(E_POINTER, std::wstring(L"Object required"));
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT code = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(code))
        ThrowWithDescription(code, std::wstring(L"Object doesn't support this property or method: ") + name);
    // DISPPARAMS wants the last argument first: a, b, c is passed as c, b, a.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID namedPut = DISPID_PROPERTYPUT;
    // A property put must label its new value with DISPID_PROPERTYPUT. The value comes last in
    // natural order, so after the reversal it is element 0, where the named argument belongs.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    UniqueExcepInfo exception;
    UINT argumentError = 0;
    // VariantInit frees nothing, so a result passed in must not still own a value.
    if (result) VariantInit(result);
    code = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception.get(), &argumentError);
    if (code == DISP_E_EXCEPTION) {
        std::wstring description = exception.Description();  // fills in deferred text first
        // An object may report through wCode and leave scode at 0; that is no failure code, so
        // E_FAIL stands in for it.
        const HRESULT raised = FAILED(exception.get()->scode) ? exception.get()->scode : E_FAIL;
        if (description.empty()) description = DescribeFailure(raised);
        ThrowWithDescription(raised, description);
    }
    if (FAILED(code)) ThrowWithDescription(code, DescribeFailure(code));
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
