#include "activex/core/general_win/auto_variant.h"

#include <new>

namespace pelmora {

AutoVariant::AutoVariant(const std::wstring& text) {
    VariantInit(&value_);
    value_.vt = VT_BSTR;
    value_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!value_.bstrVal) throw std::bad_alloc();
}

AutoVariant::AutoVariant(int32_t number) {
    VariantInit(&value_);
    value_.vt = VT_I4;
    value_.lVal = number;
}

AutoVariant::AutoVariant(bool flag) {
    VariantInit(&value_);
    value_.vt = VT_BOOL;
    value_.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

AutoVariant::AutoVariant(const AutoVariant& other) {
    VariantInit(&value_);
    if (FAILED(VariantCopy(&value_, const_cast<VARIANT*>(&other.value_)))) throw std::bad_alloc();
}

AutoVariant& AutoVariant::operator=(const AutoVariant& other) {
    if (this != &other && FAILED(VariantCopy(&value_, const_cast<VARIANT*>(&other.value_)))) throw std::bad_alloc();
    return *this;
}

AutoVariant AutoVariant::Missing() {
    AutoVariant missing;
    missing.value_.vt = VT_ERROR;
    missing.value_.scode = DISP_E_PARAMNOTFOUND;
    return missing;
}

VARIANT* AutoVariant::out() {
    VariantClear(&value_);
    return &value_;
}

bool AutoVariant::ToLong(int32_t& number) const {
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeTypeEx(&converted, const_cast<VARIANT*>(&value_), LOCALE_INVARIANT, 0, VT_I4))) {
        return false;
    }
    number = converted.lVal;
    return true;
}

std::wstring AutoVariant::Text() const {
    if (value_.vt == VT_BSTR) return value_.bstrVal ? std::wstring(value_.bstrVal, SysStringLen(value_.bstrVal)) : L"";
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeTypeEx(&converted, const_cast<VARIANT*>(&value_), LOCALE_INVARIANT, 0, VT_BSTR)))
        return L"";
    std::wstring text(converted.bstrVal ? converted.bstrVal : L"", converted.bstrVal ? SysStringLen(converted.bstrVal) : 0);
    VariantClear(&converted);
    return text;
}

long AutoVariant::Long(long fallback) const {
    int32_t number = 0;
    return ToLong(number) ? number : fallback;
}

IDispatch* AutoVariant::Dispatch() const {
    if (value_.vt == VT_DISPATCH) return value_.pdispVal;
    if (value_.vt == (VT_DISPATCH | VT_BYREF) && value_.ppdispVal) return *value_.ppdispVal;
    return nullptr;
}

}  // namespace pelmora
