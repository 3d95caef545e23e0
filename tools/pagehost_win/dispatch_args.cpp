/*
 * Reads the arguments of a script call from DISPPARAMS and writes the value it returns. The
 * readers go through Has and At, which settle whether an argument is present and unwrap
 * references, and then convert with the invariant locale. Unsuitable values are thrown as errors
 * with a description. The Set functions fill a result variant, or do nothing when the caller wants
 * none.
 */
#include "tools/pagehost_win/dispatch_args.h"

#include <cmath>
#include <cstring>

#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora::pagehost {
namespace {

[[noreturn]] void ThrowTypeMismatch(unsigned index, const wchar_t* wanted) {
    ThrowWithDescription(DISP_E_TYPEMISMATCH, L"argument " + std::to_wstring(index + 1) + L" is not " + wanted);
}

}  // namespace

unsigned DispatchArgs::Count() const {
    if (!params_) return 0;
    return params_->cArgs - params_->cNamedArgs;
}

const VARIANT* DispatchArgs::At(unsigned index) const {
    // With two plain arguments, index 0 reads rgvarg[1] and index 1 reads rgvarg[0]. An index past
    // the end gives null, which the callers must check.
    if (index >= Count()) return nullptr;
    // Positional arguments arrive last to first.
    const VARIANT* value = &params_->rgvarg[Count() - 1 - index];
    while (value->vt == (VT_BYREF | VT_VARIANT) && value->pvarVal) value = value->pvarVal;
    return value;
}

bool DispatchArgs::Has(unsigned index) const {
    const VARIANT* value = At(index);
    // Undefined arrives as VT_EMPTY and a left-out optional argument as VT_ERROR. A script null is
    // VT_NULL and counts as present.
    return value && value->vt != VT_EMPTY && value->vt != VT_ERROR;
}

std::wstring DispatchArgs::Text(unsigned index, const wchar_t* fallback) const {
    if (!Has(index)) return fallback;
    const VARIANT* value = At(index);
    // Null and booleans are handled before the conversion: VT_NULL cannot be converted to text,
    // and a boolean would come out as a number.
    if (value->vt == VT_NULL) return L"null";
    if (value->vt == VT_BOOL) return value->boolVal ? L"true" : L"false";
    UniqueVariant converted;
    // Invariant locale: numbers print with "." whatever the user's settings.
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT, 0, VT_BSTR)))
        ThrowTypeMismatch(index, L"text");
    return FromBstr(converted.get()->bstrVal);
}

std::wstring DispatchArgs::RequiredText(unsigned index, const wchar_t* what) const {
    if (!Has(index)) ThrowWithDescription(DISP_E_PARAMNOTOPTIONAL, std::wstring(what) + L" is missing");
    // The fallback is never used here, as Has was checked above.
    return Text(index, L"");
}

double DispatchArgs::Number(unsigned index, double fallback) const {
    if (!Has(index)) return fallback;
    UniqueVariant converted;
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(At(index)), LOCALE_INVARIANT, 0, VT_R8)))
        ThrowTypeMismatch(index, L"a number");
    return converted.get()->dblVal;
}

int DispatchArgs::Integer(unsigned index, int fallback) const {
    if (!Has(index)) return fallback;
    const double value = std::trunc(Number(index, fallback));
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // Casting a double outside the int range is undefined. 2.9 becomes 2 and -2.9 becomes -2,
    // while 3000000000 throws.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) ThrowTypeMismatch(index, L"a whole number in range");
    return static_cast<int>(value);
}

// No reference is added: the pointer is borrowed from the call's arguments, so a caller that keeps
// it longer needs its own reference.
IDispatch* DispatchArgs::Function(unsigned index) const {
    const VARIANT* value = At(index);
    if (!value) return nullptr;
    if (value->vt == VT_DISPATCH) return value->pdispVal;
    if (value->vt == (VT_DISPATCH | VT_BYREF) && value->ppdispVal) return *value->ppdispVal;
    return nullptr;
}

void SetResultText(VARIANT* result, const std::wstring& text) {
    if (!result) return;
    BSTR copy = ToBstr(text);
    if (!copy) ThrowWithDescription(E_OUTOFMEMORY, L"out of memory");
    result->vt = VT_BSTR;
    // The variant now owns the string, and whoever clears the variant frees it.
    result->bstrVal = copy;
}

void SetResultInteger(VARIANT* result, int value) {
    if (!result) return;
    result->vt = VT_I4;
    result->lVal = value;
}

void SetResultBytes(VARIANT* result, const std::string& bytes) {
    if (!result) return;
    // The owner frees the array if a later step throws; only release() at the end passes it to the
    // result.
    UniqueSafeArray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size())));
    if (!array) ThrowWithDescription(E_OUTOFMEMORY, L"out of memory");
    // An empty array has nothing to copy. The block also ends the access before the array is
    // handed over.
    if (!bytes.empty()) {
        const SafeArrayAccess access(array.get());
        if (!access) ThrowWithDescription(E_OUTOFMEMORY, L"cannot fill the byte array");
        std::memcpy(access.data(), bytes.data(), bytes.size());
    }
    result->vt = VT_ARRAY | VT_UI1;
    result->parray = array.release();
}

}  // namespace pelmora::pagehost
