#pragma once
// Late-bound calls on automation objects: created by ProgID, members called by name, the way
// the library drives the platform's HTTP request, regular-expression and Office objects.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "activex/core/general_win/auto_variant.h"

namespace pelmora {

// Outcome of a late-bound step: S_OK, or the failure and its description.
struct AutomationResult {
    HRESULT code = S_OK;
    std::wstring description;
    explicit operator bool() const { return SUCCEEDED(code); }
};

// Creates an object by ProgID.
AutomationResult CreateByProgId(const wchar_t* progId, Microsoft::WRL::ComPtr<IDispatch>& object);

// Invokes member `name` with `flags` (DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT...);
// `arguments` in their natural order (a braced list will do). `result` may be null.
AutomationResult Invoke(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<VARIANT>& arguments,
                        VARIANT* result);

// A VARIANT view of values for argument lists (the caller keeps the data alive).
VARIANT TextArgument(BSTR text);
VARIANT BoolArgument(bool value);
VARIANT LongArgument(long value);
VARIANT DispatchArgument(IDispatch* object);

// Description of a failed HRESULT from the thread's error information or the system's message.
std::wstring DescribeFailure(HRESULT code);

}  // namespace pelmora
