#pragma once
// Late-bound calls on an automation object: members looked up by name, arguments as variants.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "activex/core/general_win/auto_variant.h"
#include "common/win/com_owners.h"

namespace pelmora::testing {

// Arguments and results of calls.
using Variant = pelmora::AutoVariant;

struct CallResult {
    HRESULT code = S_OK;
    Variant value;
    std::wstring description;  // of a failed call
};

class DispatchClient {
public:
    explicit DispatchClient(Microsoft::WRL::ComPtr<IDispatch> object) : object_(std::move(object)) {}
    // Creates the object by ProgID; an empty client when that fails.
    static DispatchClient Create(const wchar_t* progId, HRESULT* result = nullptr);

    IDispatch* get() const { return object_.Get(); }
    explicit operator bool() const { return object_ != nullptr; }

    // The member's dispatch id, or DISPID_UNKNOWN.
    DISPID IdOf(const std::wstring& name) const;
    CallResult Get(const std::wstring& name) const;
    CallResult Put(const std::wstring& name, const Variant& value) const;
    CallResult Call(const std::wstring& name, std::initializer_list<Variant> arguments = {}) const;

    // Shortcuts that fail the current test when the call fails.
    std::wstring GetText(const std::wstring& name) const;

private:
    CallResult Invoke(const std::wstring& name, WORD flags, std::initializer_list<Variant> arguments) const;
    Microsoft::WRL::ComPtr<IDispatch> object_;
};

// A member of an object's dispatch interface, as its type information describes it.
struct DispatchMember {
    std::wstring name;  // "" for a member without a name
    MEMBERID id = 0;
    INVOKEKIND kind = INVOKE_FUNC;
    std::vector<VARTYPE> parameters;  // in order, the result parameter left out
};

// The members of the object's interface, without the IUnknown and IDispatch ones.
std::vector<DispatchMember> MembersOf(IDispatch* object);

// Calls the member with an empty or zero value for every parameter.
CallResult CallWithPlaceholders(IDispatch* object, const DispatchMember& member);

// COM initialised (apartment-threaded) for the scope: the common owner, so that tests that use
// both namespaces name one class.
using pelmora::ComApartment;

}  // namespace pelmora::testing
