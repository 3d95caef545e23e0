#include "activex/office/automation_win/automation_object.h"

#include <vector>

#include "activex/core/general_win/automation.h"

namespace pelmora {

AutomationObject AutomationObject::Create(const wchar_t* progId, StepFailures& failures) {
    Microsoft::WRL::ComPtr<IDispatch> object;
    AutomationResult created = CreateByProgId(progId, object);
    if (!created) {
        failures.Note(created.description);
        return AutomationObject();
    }
    return AutomationObject(std::move(object));
}

bool AutomationObject::Invoke(StepFailures& failures, const wchar_t* member, WORD flags,
                              std::initializer_list<AutoVariant> arguments, VARIANT* result) const {
    if (!object_) {
        // The step that should have made the object already noted why; keep that description.
        if (!failures.any()) failures.Note(L"Object variable not set");
        return false;
    }
    // Shallow copies for the call; the AutoVariants keep owning the data.
    std::vector<VARIANT> values;
    for (const AutoVariant& argument : arguments) values.push_back(*argument.get());
    AutomationResult outcome = pelmora::Invoke(object_.Get(), member, flags, values, result);
    if (!outcome) {
        failures.Note(outcome.description);
        return false;
    }
    return true;
}

AutoVariant AutomationObject::Get(StepFailures& failures, const wchar_t* member,
                                  std::initializer_list<AutoVariant> arguments) const {
    AutoVariant result;
    if (!Invoke(failures, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.out())) {
        return AutoVariant();
    }
    return result;
}

AutomationObject AutomationObject::GetObject(StepFailures& failures, const wchar_t* member,
                                             std::initializer_list<AutoVariant> arguments) const {
    AutoVariant result;
    if (!Invoke(failures, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result.out())) {
        return AutomationObject();
    }
    IDispatch* object = result.Dispatch();
    if (!object) {
        failures.Note(L"Object required: " + std::wstring(member));
        return AutomationObject();
    }
    return AutomationObject(Microsoft::WRL::ComPtr<IDispatch>(object));
}

int32_t AutomationObject::GetLong(StepFailures& failures, const wchar_t* member, int32_t fallback) const {
    AutoVariant result;
    if (!Invoke(failures, member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, result.out())) return fallback;
    int32_t number = fallback;
    if (!result.ToLong(number)) {
        failures.Note(L"Type mismatch: " + std::wstring(member));
        return fallback;
    }
    return number;
}

void AutomationObject::Call(StepFailures& failures, const wchar_t* member,
                            std::initializer_list<AutoVariant> arguments) const {
    Invoke(failures, member, DISPATCH_METHOD, arguments, nullptr);
}

void AutomationObject::Put(StepFailures& failures, const wchar_t* member, const AutoVariant& value) const {
    Invoke(failures, member, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

}  // namespace pelmora
