#pragma once
// Late-bound calls on an automation object: members looked up by name, arguments as variants.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <initializer_list>
#include <string>

namespace pelmora::testing {

// An owned VARIANT.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const wchar_t* text);
    Variant(const std::wstring& text);
    Variant(int value);
    Variant(bool value);
    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    ~Variant() { VariantClear(&value_); }
    VARIANT* get() { return &value_; }
    const VARIANT* get() const { return &value_; }
    std::wstring Text() const;  // converted to text; "" for empty
    long Long() const;
    bool Bool() const;

private:
    VARIANT value_;
};

struct CallResult {
    HRESULT code = S_OK;
    Variant value;
    std::wstring description;  // of a failed call
};

class DispatchClient {
public:
    explicit DispatchClient(Microsoft::WRL::ComPtr<IDispatch> object) : object_(std::move(object)) {}
    // Creates the object by ProgID; an empty client when that fails.
    static DispatchClient Create(const wchar_t* progId, HRESULT* result = nullptr);

    IDispatch* get() const { return object_.Get(); }
    explicit operator bool() const { return object_ != nullptr; }

    // The member's dispatch id, or DISPID_UNKNOWN.
    DISPID IdOf(const std::wstring& name) const;
    CallResult Get(const std::wstring& name) const;
    CallResult Put(const std::wstring& name, const Variant& value) const;
    CallResult Call(const std::wstring& name, std::initializer_list<Variant> arguments = {}) const;

    // Shortcuts that fail the current test when the call fails.
    std::wstring GetText(const std::wstring& name) const;

private:
    CallResult Invoke(const std::wstring& name, WORD flags, std::initializer_list<Variant> arguments) const;
    Microsoft::WRL::ComPtr<IDispatch> object_;
};

// COM initialised (apartment-threaded) for the scope.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

}  // namespace pelmora::testing
