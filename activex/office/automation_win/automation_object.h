#pragma once
// An automation object driven by member name (IDispatch), the way the office applications are
// driven. Every call throws WinError when it fails (see Invoke in automation.h); a converter
// runs its steps through StepFailures::Attempt, which notes the failure and goes on.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>

#include "activex/core/general_win/auto_variant.h"

namespace pelmora {

class AutomationObject {
public:
    AutomationObject() = default;
    explicit AutomationObject(Microsoft::WRL::ComPtr<IDispatch> object) : object_(std::move(object)) {}

    // Creates the application by ProgID (local server or in-process).
    static AutomationObject Create(const wchar_t* progId);

    explicit operator bool() const { return object_ != nullptr; }
    IDispatch* get() const { return object_.Get(); }
    void Release() { object_.Reset(); }

    // Property read or method call whose result is used.
    AutoVariant Get(const wchar_t* member, std::initializer_list<AutoVariant> arguments = {}) const;
    // The same, answering the object that the member returns ("Object required: " + member when
    // it returns none).
    AutomationObject GetObject(const wchar_t* member, std::initializer_list<AutoVariant> arguments = {}) const;
    // The same, answering a number ("Type mismatch: " + member when the result is none).
    int32_t GetLong(const wchar_t* member) const;
    // Method call whose result is not used.
    void Call(const wchar_t* member, std::initializer_list<AutoVariant> arguments = {}) const;
    // Property write.
    void Put(const wchar_t* member, const AutoVariant& value) const;

private:
    // "Object variable not set" (kObjectVariableNotSet) on an object that was never made.
    void Invoke(const wchar_t* member, WORD flags, std::initializer_list<AutoVariant> arguments, VARIANT* result) const;
    Microsoft::WRL::ComPtr<IDispatch> object_;
};

}  // namespace pelmora
