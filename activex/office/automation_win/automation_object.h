#pragma once
// An automation object driven by member name (IDispatch), the way the office applications are
// driven. Every call notes its failure in a StepFailures and answers an empty result instead of
// throwing, so a converter's sequence of steps reads top to bottom.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>

#include "activex/core/general_win/auto_variant.h"
#include "activex/office/automation_win/step_failures.h"

namespace pelmora {

class AutomationObject {
public:
    AutomationObject() = default;
    explicit AutomationObject(Microsoft::WRL::ComPtr<IDispatch> object) : object_(std::move(object)) {}

    // Creates the application by ProgID (local server or in-process); empty when that fails.
    static AutomationObject Create(const wchar_t* progId, StepFailures& failures);

    explicit operator bool() const { return object_ != nullptr; }
    IDispatch* get() const { return object_.Get(); }
    void Release() { object_.Reset(); }

    // Property read or method call whose result is used.
    AutoVariant Get(StepFailures& failures, const wchar_t* member, std::initializer_list<AutoVariant> arguments = {}) const;
    // The same, answering the object that the member returns.
    AutomationObject GetObject(StepFailures& failures, const wchar_t* member,
                               std::initializer_list<AutoVariant> arguments = {}) const;
    // The same, answering a number; `fallback` when the call or the conversion fails.
    int32_t GetLong(StepFailures& failures, const wchar_t* member, int32_t fallback) const;
    // Method call whose result is not used.
    void Call(StepFailures& failures, const wchar_t* member, std::initializer_list<AutoVariant> arguments = {}) const;
    // Property write.
    void Put(StepFailures& failures, const wchar_t* member, const AutoVariant& value) const;

private:
    bool Invoke(StepFailures& failures, const wchar_t* member, WORD flags,
                std::initializer_list<AutoVariant> arguments, VARIANT* result) const;
    Microsoft::WRL::ComPtr<IDispatch> object_;
};

}  // namespace pelmora
