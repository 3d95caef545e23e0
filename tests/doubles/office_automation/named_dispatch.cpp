/*
 * Carries late-bound Automation calls over to the C++ members of the double's objects. A caller
 * first turns a name into an id, which is the name's place in Members counted from 1, and then
 * invokes that id. Invoke puts the arguments in natural order, runs the derived class's Call and
 * turns whatever it throws into an HRESULT. The static helpers convert arguments and fill results
 * for those Call methods.
 */
#include "tests/doubles/office_automation/named_dispatch.h"

#include <algorithm>
#include <new>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

namespace office_double {

// Raised and lowered by NamedDispatch's constructor and destructor; DllCanUnloadNow reads it.
std::atomic<long> g_objects{0};

STDMETHODIMP NamedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    const auto& members = Members();
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (size_t m = 0; m < members.size(); ++m) {
        // The comparison ignores case, as Automation callers may write "saveas" for "SaveAs".
        if (lstrcmpiW(members[m].c_str(), names[0]) == 0) ids[0] = static_cast<DISPID>(m + 1);
    }
    // Names after the first would be named arguments, which are not supported: their ids stay
    // unknown and the call reports so.
    if (ids[0] == DISPID_UNKNOWN || count > 1) result = DISP_E_UNKNOWNNAME;
    return result;
}

STDMETHODIMP NamedDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT*) {
    const auto& members = Members();
    // Must come before members[id - 1] is read below.
    if (id < 1 || static_cast<size_t>(id) > members.size()) return DISP_E_MEMBERNOTFOUND;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (result) VariantInit(result);
    auto fail = [&](const wchar_t* description) {
        if (exception) {
            *exception = EXCEPINFO{};
            // The caller receives both strings and has to free them.
            exception->bstrSource = SysAllocString(L"Office double");
            exception->bstrDescription = SysAllocString(description);
            exception->scode = static_cast<SCODE>(0x800A1066);
        }
        return DISP_E_EXCEPTION;
    };
    // No exception leaves the double: the converter under test would die of it, not fail.
    try {
        // These pointers lead into the caller's array and hold only during this call. SaveAs(path,
        // 8) arrives as rgvarg[0] = 8 and rgvarg[1] = path, and is collected as path, 8.
        std::vector<VARIANT*> arguments;
        if (params) {
            // Positional arguments come last to first; a property value is the named one.
            for (UINT i = params->cArgs; i > params->cNamedArgs; --i) arguments.push_back(&params->rgvarg[i - 1]);
            if (put && params->cNamedArgs == 1) arguments.push_back(&params->rgvarg[0]);
        }
        // Passes the spelling from Members, so Call can compare names exactly whatever case the
        // caller used.
        Call(members[id - 1], put, arguments, result);
        return S_OK;
    } catch (const MemberFailure& failure) {
        return fail(failure.description.c_str());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return fail(L"the double failed unexpectedly");
    }
}

std::wstring NamedDispatch::Text(const VARIANT* value) {
    if (!value) return L"";
    pelmora::UniqueVariant converted;
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT, 0, VT_BSTR)))
        return L"";
    return pelmora::FromBstr(converted.get()->bstrVal);
}

// An omitted argument is a VT_ERROR that does not convert to a number, so it gives the fallback
// too.
long NamedDispatch::Long(const VARIANT* value, long fallback) {
    if (!value) return fallback;
    pelmora::UniqueVariant converted;
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT, 0, VT_I4))) {
        return fallback;
    }
    return converted.get()->lVal;
}

void NamedDispatch::ReturnObject(VARIANT* result, Microsoft::WRL::ComPtr<NamedDispatch> object) {
    // A caller that wants no result passes null; the object is then released on return.
    if (!result) return;
    result->vt = VT_DISPATCH;
    // Detach hands over the reference without releasing it, and the caller's VariantClear gives it
    // back.
    result->pdispVal = object.Detach();
}

void NamedDispatch::ReturnLong(VARIANT* result, long value) {
    if (!result) return;
    result->vt = VT_I4;
    result->lVal = value;
}

void NamedDispatch::ReturnBool(VARIANT* result, bool value) {
    if (!result) return;
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void NamedDispatch::ReturnText(VARIANT* result, const std::wstring& value) {
    if (!result) return;
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
}

}  // namespace office_double
