/*
 * Fills, copies and reads the one VARIANT held in value_. The constructors and factories write the
 * type tag and payload directly, while Text and ToLong convert into a temporary UniqueVariant, so
 * reading does not change the held value. Long is ToLong with a default.
 */
#include "activex/core/general_win/auto_variant.h"

#include <new>

#include "common/win/win_text.h"

namespace pelmora {

AutoVariant::AutoVariant(const std::wstring& text) {
    VARIANT* value = value_.get();
    value->bstrVal = ToBstr(text);
    if (!value->bstrVal) throw std::bad_alloc();
    // The tag goes in last, so a failed allocation leaves nothing marked as a string.
    value->vt = VT_BSTR;
}

AutoVariant::AutoVariant(const char* utf8Text) : AutoVariant(Utf8ToWide(utf8Text)) {}

AutoVariant::AutoVariant(int32_t number) {
    VARIANT* value = value_.get();
    value->vt = VT_I4;
    value->lVal = number;
}

AutoVariant::AutoVariant(bool flag) {
    VARIANT* value = value_.get();
    value->vt = VT_BOOL;
    // VARIANT_TRUE is -1, so a true flag reads as -1 through ToLong.
    value->boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

AutoVariant::AutoVariant(const AutoVariant& other) {
    // Any failure of the copy, whatever its code, leaves as std::bad_alloc.
    if (FAILED(value_.CopyFrom(other.value()))) throw std::bad_alloc();
}

AutoVariant& AutoVariant::operator=(const AutoVariant& other) {
    if (this != &other && FAILED(value_.CopyFrom(other.value()))) throw std::bad_alloc();
    return *this;
}

AutoVariant AutoVariant::Missing() {
    AutoVariant missing;
    VARIANT* value = missing.value_.get();
    value->vt = VT_ERROR;
    value->scode = DISP_E_PARAMNOTFOUND;
    return missing;
}

AutoVariant AutoVariant::Object(IDispatch* object) {
    AutoVariant value;
    // A null object gives an empty variant, not a VT_DISPATCH holding null.
    if (!object) return value;
    object->AddRef();
    value.value_.get()->vt = VT_DISPATCH;
    value.value_.get()->pdispVal = object;
    return value;
}

bool AutoVariant::ToLong(int32_t& number) const {
    UniqueVariant converted;
    if (FAILED(VariantChangeTypeEx(converted.get(), const_cast<VARIANT*>(&value()), LOCALE_INVARIANT, 0, VT_I4))) {
        return false;
    }
    // Written only on success, so a failed conversion keeps the caller's number.
    number = converted.get()->lVal;
    return true;
}

std::wstring AutoVariant::Text() const {
    if (value().vt == VT_BSTR) return FromBstr(value().bstrVal);
    UniqueVariant converted;
    if (FAILED(VariantChangeTypeEx(converted.get(), const_cast<VARIANT*>(&value()), LOCALE_INVARIANT, 0, VT_BSTR))) {
        return L"";
    }
    return FromBstr(converted.get()->bstrVal);
}

long AutoVariant::Long(long fallback) const {
    int32_t number = 0;
    return ToLong(number) ? number : fallback;
}

IDispatch* AutoVariant::Dispatch() const {
    // The pointer is returned without AddRef: it is borrowed, and a caller who keeps it longer
    // than this value needs its own reference.
    if (value().vt == VT_DISPATCH) return value().pdispVal;
    if (value().vt == (VT_DISPATCH | VT_BYREF) && value().ppdispVal) return *value().ppdispVal;
    return nullptr;
}

}  // namespace pelmora
