#pragma once
// An owned VARIANT for late-bound calls: arguments built from text, numbers and flags, results
// read back with locale-free conversions.
#include <windows.h>
#include <oleauto.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/win/com_owners.h"

namespace pelmora {

class AutoVariant {
public:
    AutoVariant() = default;
    // Text, wide or UTF-8, is always held as a string (VT_BSTR).
    AutoVariant(const std::wstring& text);
    AutoVariant(const wchar_t* text) : AutoVariant(std::wstring(text)) {}
    AutoVariant(const char* utf8Text);
    AutoVariant(int32_t number);
    AutoVariant(bool flag);
    // Any other pointer would silently become the flag above: a null text, an object or a
    // buffer must be said in so many words.
    AutoVariant(std::nullptr_t) = delete;
    template <typename T>
    AutoVariant(const T*) = delete;
    AutoVariant(const AutoVariant& other);
    AutoVariant& operator=(const AutoVariant& other);
    AutoVariant(AutoVariant&&) noexcept = default;
    AutoVariant& operator=(AutoVariant&&) noexcept = default;
    ~AutoVariant() = default;

    // An optional argument left out, as a script or a basic program passes it.
    static AutoVariant Missing();
    // An automation object as an argument (one more reference, held until the value goes).
    static AutoVariant Object(IDispatch* object);

    VARIANT* get() { return value_.get(); }
    const VARIANT* get() const { return value_.get(); }
    // VARIANT to fill; anything held before is cleared.
    VARIANT* out() { return value_.out(); }

    const VARIANT& operator*() const { return *value_.get(); }

    bool empty() const { return value().vt == VT_EMPTY; }
    // The value as text ("." for decimals whatever the locale); "" when it does not convert.
    std::wstring Text() const;
    // The value as a number, or `fallback` when it does not convert.
    long Long(long fallback = 0) const;
    // True only for a boolean true.
    bool Bool() const { return value().vt == VT_BOOL && value().boolVal != VARIANT_FALSE; }
    // The value as a 32-bit number; false when it does not convert.
    bool ToLong(int32_t& number) const;
    // The held automation object, or null.
    IDispatch* Dispatch() const;

private:
    const VARIANT& value() const { return *value_.get(); }
    UniqueVariant value_;
};

}  // namespace pelmora
