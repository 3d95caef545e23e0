#pragma once
// Late-bound calls on automation objects: created by ProgID, members called by name, the way
// the library drives the platform's HTTP request, regular-expression and Office objects.
// A failed call throws WinError with the failure's code and the description the object or the
// system gave (see Invoke); the caller decides whether that ends its work.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "activex/core/general_win/auto_variant.h"
#include "common/win/win_error.h"

namespace pelmora {

// Creates an object by ProgID. Throws WinError with the code and DescribeFailure's text when the
// class is unknown or will not start.
Microsoft::WRL::ComPtr<IDispatch> CreateByProgId(const wchar_t* progId);

// Invokes member `name` with `flags` (DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT...);
// `arguments` in their natural order (a braced list will do). `result` may be null.
// Throws WinError when the call fails:
// - no object: E_POINTER, "Object required";
// - no such member: the lookup's code, "Object doesn't support this property or method: " + name;
// - the member raised an exception: its code (E_FAIL when it gave none) and its description, or
//   DescribeFailure's text when it gave no description;
// - any other failure: its code and DescribeFailure's text.
void Invoke(IDispatch* object, const wchar_t* name, WORD flags, const std::vector<VARIANT>& arguments, VARIANT* result);

// A VARIANT view of values for argument lists (the caller keeps the data alive).
VARIANT TextArgument(BSTR text);
VARIANT BoolArgument(bool value);
VARIANT LongArgument(long value);
VARIANT DispatchArgument(IDispatch* object);

// Description of a failed HRESULT from the thread's error information or the system's message.
std::wstring DescribeFailure(HRESULT code);

}  // namespace pelmora
