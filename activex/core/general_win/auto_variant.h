#pragma once
// An owned VARIANT for late-bound calls: arguments built from text, numbers and flags, results
// read back with locale-free conversions.
#include <windows.h>
#include <oleauto.h>

#include <cstdint>
#include <string>

namespace pelmora {

class AutoVariant {
public:
    AutoVariant() { VariantInit(&value_); }
    AutoVariant(const wchar_t* text) : AutoVariant(std::wstring(text)) {}
    AutoVariant(const std::wstring& text);
    AutoVariant(int32_t number);
    AutoVariant(bool flag);
    AutoVariant(const AutoVariant& other);
    AutoVariant& operator=(const AutoVariant& other);
    ~AutoVariant() { VariantClear(&value_); }

    // An optional argument left out, as a script or a basic program passes it.
    static AutoVariant Missing();

    VARIANT* get() { return &value_; }
    const VARIANT* get() const { return &value_; }
    // VARIANT to fill; anything held before is cleared.
    VARIANT* out();

    const VARIANT& operator*() const { return value_; }

    bool empty() const { return value_.vt == VT_EMPTY; }
    // The value as text ("." for decimals whatever the locale); "" when it does not convert.
    std::wstring Text() const;
    // The value as a number, or `fallback` when it does not convert.
    long Long(long fallback = 0) const;
    // True only for a boolean true.
    bool Bool() const { return value_.vt == VT_BOOL && value_.boolVal != VARIANT_FALSE; }
    // The value as a 32-bit number; false when it does not convert.
    bool ToLong(int32_t& number) const;
    // The held automation object, or null.
    IDispatch* Dispatch() const;

private:
    VARIANT value_;
};

}  // namespace pelmora
