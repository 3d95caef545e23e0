/*
 * Calls members of an IDispatch object by name and turns what goes wrong into WinError. Get, Call
 * and Put differ only in the dispatch flags and the result they pass to the private Invoke, which
 * refuses an empty object and hands the rest to the free function of the same name. GetObject and
 * GetLong build on Get and add a check of the result's type.
 */
#include "activex/office/automation_win/automation_object.h"

#include <vector>

#include "activex/core/general_win/automation.h"
#include "activex/office/automation_win/step_failures.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// The codes a script gets for these failures.
constexpr HRESULT kObjectRequired = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 424);
// MAKE_HRESULT puts the script error number in the low word: 13 gives 0x800A000D, and 424 above
// gives 0x800A01A8.
constexpr HRESULT kTypeMismatch = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 13);

}  // namespace

AutomationObject AutomationObject::Create(const wchar_t* progId) { return AutomationObject(CreateByProgId(progId)); }

void AutomationObject::Invoke(const wchar_t* member, WORD flags, std::initializer_list<AutoVariant> arguments,
                              VARIANT* result) const {
    // Thrown before any COM call. StepFailures::Note compares against this very code to keep an
    // earlier reason, so another code here would overwrite that reason.
    if (!object_) throw WinError(kObjectVariableNotSet, std::wstring(L"Object variable not set"));
    // Shallow copies for the call; the AutoVariants keep owning the data.
    std::vector<VARIANT> values;
    // A plain VARIANT has no destructor, so the vector frees nothing and the data is not released
    // twice.
    for (const AutoVariant& argument : arguments) values.push_back(*argument.get());
    // The qualified name is needed because the member function Invoke hides the free one.
    pelmora::Invoke(object_.Get(), member, flags, values, result);
}

AutoVariant AutomationObject::Get(const wchar_t* member, std::initializer_list<AutoVariant> arguments) const {
    AutoVariant result;
    // Both flags are passed because a late-bound caller cannot tell whether the name is a property
    // or a method.
    Invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.out());
    return result;
}

AutomationObject AutomationObject::GetObject(const wchar_t* member,
                                             std::initializer_list<AutoVariant> arguments) const {
    const AutoVariant result = Get(member, arguments);
    IDispatch* object = result.Dispatch();
    if (!object) throw WinError(kObjectRequired, L"Object required: " + std::wstring(member));
    // The ComPtr adds a reference of its own, so the object outlives `result`, which gives up its
    // reference on return.
    return AutomationObject(Microsoft::WRL::ComPtr<IDispatch>(object));
}

int32_t AutomationObject::GetLong(const wchar_t* member) const {
    const AutoVariant result = Get(member);
    int32_t number = 0;
    if (!result.ToLong(number)) throw WinError(kTypeMismatch, L"Type mismatch: " + std::wstring(member));
    return number;
}

void AutomationObject::Call(const wchar_t* member, std::initializer_list<AutoVariant> arguments) const {
    Invoke(member, DISPATCH_METHOD, arguments, nullptr);
}

void AutomationObject::Put(const wchar_t* member, const AutoVariant& value) const {
    // The braces make a one-element list, which copies the value for the length of the call.
    Invoke(member, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

}  // namespace pelmora
