/*
 * Drives a COM object through IDispatch, as a script host would. A client is made from a ProgID;
 * its reads, writes and method calls all go through one Invoke, which looks the name up afresh,
 * packs the arguments and folds a raised exception into the returned code and description. Two
 * free functions work without names typed in by the test: one lists what the object's type
 * information declares, the other calls a listed member by its id with filler arguments.
 */
#include "tests/support/dispatch_client.h"

#include <set>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

namespace pelmora::testing {

// A failure still returns a client, holding a null object, with the reason in `result` when the
// caller passed one. The other methods use the object unchecked, so test the client first. COM
// must already be initialised on the calling thread.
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
    // The call takes the last argument first: {a, b} is sent as [b, a]. These are bitwise copies,
    // so any string still belongs to the caller's Variants, which outlive the call; clearing the
    // copies here would free it twice.
    for (auto it = arguments.end(); it != arguments.begin();) reversed.push_back(*(--it)->get());
    DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID namedPut = DISPID_PROPERTYPUT;
    // Automation requires the new value of a property put to be a named argument with this
    // reserved id. A put returns nothing, hence the null result pointer below.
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
        // The object's own failure code replaces the generic DISP_E_EXCEPTION, which stays when
        // scode holds no failure.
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

// A failed read becomes visible text rather than an empty string: an unknown name (0x80020006)
// reads "<failed 2147614726>". A loop polling for a non-empty value therefore stops on it.
std::wstring DispatchClient::GetText(const std::wstring& name) const {
    CallResult result = Get(name);
    if (FAILED(result.code)) return L"<failed " + std::to_wstring(static_cast<unsigned long>(result.code)) + L">";
    return result.value.Text();
}

// An object without type information gives an empty list. A property that can be read and written
// appears twice, with the same name and id but a different kind.
std::vector<DispatchMember> MembersOf(IDispatch* object) {
    std::vector<DispatchMember> members;
    Microsoft::WRL::ComPtr<ITypeInfo> info;
    if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info))) return members;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info->GetTypeAttr(&attributes))) return members;
    const WORD functions = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    // Type information may list the IUnknown and IDispatch methods beside the object's own; these
    // are left out.
    static const std::set<std::wstring> plumbing = {
        L"QueryInterface", L"AddRef", L"Release", L"GetTypeInfoCount", L"GetTypeInfo", L"GetIDsOfNames", L"Invoke"};
    for (WORD i = 0; i < functions; ++i) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(i, &function))) continue;
        UniqueBstr name;
        info->GetDocumentation(function->memid, name.out(), nullptr, nullptr, nullptr);  // no name reads as ""
        // Name, id and kind are copied out here because the description is released before the
        // member is stored.
        DispatchMember member{FromBstr(name.get()), function->memid, function->invkind, {}};
        for (SHORT p = 0; p < function->cParams; ++p) {
            const ELEMDESC& parameter = function->lprgelemdescParam[p];
            // A return value is delivered through Invoke's result, not passed as an argument, so
            // it is not counted as a parameter.
            if (!(parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL)) member.parameters.push_back(parameter.tdesc.vt);
        }
        info->ReleaseFuncDesc(function);
        if (!plumbing.count(member.name)) members.push_back(std::move(member));
    }
    return members;
}

CallResult CallWithPlaceholders(IDispatch* object, const DispatchMember& member) {
    std::vector<VARIANT> arguments;  // last parameter first
    for (auto type = member.parameters.rbegin(); type != member.parameters.rend(); ++type) {
        VARIANT value;
        VariantInit(&value);
        // VT_VARIANT is not valid alone as the type of a VARIANT, so such a parameter gets an
        // empty one.
        value.vt = *type == VT_VARIANT ? VT_EMPTY : *type;
        if (value.vt == VT_BSTR) value.bstrVal = nullptr;  // the empty automation string
        arguments.push_back(value);
    }
    DISPPARAMS params = {arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    DISPID namedPut = DISPID_PROPERTYPUT;
    const bool put = member.kind == INVOKE_PROPERTYPUT;
    if (put) {
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    CallResult result;
    UniqueExcepInfo exception;
    UINT argumentError = 0;
    // The INVOKE_ kinds have the same values as the DISPATCH_ flags, so the cast is enough.
    result.code = object->Invoke(member.id, IID_NULL, LOCALE_USER_DEFAULT, static_cast<WORD>(member.kind), &params,
                                 put ? nullptr : result.value.get(), exception.get(), &argumentError);
    if (result.code == DISP_E_EXCEPTION) {
        result.description = exception.Description();  // deferred text filled in first
        if (FAILED(exception.get()->scode)) result.code = exception.get()->scode;
    }
    return result;
}

}  // namespace pelmora::testing
