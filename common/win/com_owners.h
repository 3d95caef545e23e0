#pragma once
// Owners of the COM and automation resources: strings, variants, safe arrays, exception
// information, task memory and the thread's apartment. COM interface pointers are held by
// Microsoft::WRL::ComPtr.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>

#include <wrl/client.h>

#include <string>
#include <utility>

#include "common/win/unique_resource.h"

namespace pelmora {

struct BstrTraits {
    using Handle = BSTR;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle text) { SysFreeString(text); }
};
struct SafeArrayTraits {
    using Handle = SAFEARRAY*;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle array) { SafeArrayDestroy(array); }  // fails only for a locked array
};
struct TaskMemoryTraits {
    using Handle = void*;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle memory) { CoTaskMemFree(memory); }
};

using UniqueBstr = UniqueResource<BstrTraits>;
using UniqueSafeArray = UniqueResource<SafeArrayTraits>;
using UniqueTaskMemory = UniqueResource<TaskMemoryTraits>;

// A VARIANT that is cleared on every path. Copies are explicit (Copy), never implicit.
class UniqueVariant {
public:
    UniqueVariant() { VariantInit(&value_); }
    UniqueVariant(const UniqueVariant&) = delete;
    UniqueVariant& operator=(const UniqueVariant&) = delete;
    UniqueVariant(UniqueVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    UniqueVariant& operator=(UniqueVariant&& other) noexcept {
        if (this != &other) {
            reset();
            value_ = other.value_;
            VariantInit(&other.value_);
        }
        return *this;
    }
    ~UniqueVariant() { reset(); }

    VARIANT* get() { return &value_; }
    const VARIANT* get() const { return &value_; }
    // The VARIANT to fill; anything held before is cleared.
    VARIANT* out() {
        reset();
        return &value_;
    }
    // Takes over a VARIANT the caller owned, leaving it empty.
    void adopt(VARIANT& value) {
        reset();
        value_ = value;
        VariantInit(&value);
    }
    // Gives the value to a caller that takes ownership (an out-parameter), leaving this empty.
    VARIANT release() {
        VARIANT value = value_;
        VariantInit(&value_);
        return value;
    }
    // Makes this a deep copy of `source`; the failure's code otherwise.
    HRESULT CopyFrom(const VARIANT& source) { return VariantCopy(out(), const_cast<VARIANT*>(&source)); }
    void reset() {
        VariantClear(&value_);  // fails only for variants of unknown type, which then stay as they are
        VariantInit(&value_);
    }

private:
    VARIANT value_;
};

// The data of a safe array, accessible for a scope.
class SafeArrayAccess {
public:
    explicit SafeArrayAccess(SAFEARRAY* array) : array_(array) {
        if (array_ && FAILED(SafeArrayAccessData(array_, &data_))) data_ = nullptr;
    }
    SafeArrayAccess(const SafeArrayAccess&) = delete;
    SafeArrayAccess& operator=(const SafeArrayAccess&) = delete;
    ~SafeArrayAccess() {
        if (data_) SafeArrayUnaccessData(array_);
    }
    void* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    SAFEARRAY* array_;
    void* data_ = nullptr;
};

// EXCEPINFO of a failed Invoke: owns its three strings and fills in deferred text on request.
class UniqueExcepInfo {
public:
    UniqueExcepInfo() : info_() {}
    UniqueExcepInfo(const UniqueExcepInfo&) = delete;
    UniqueExcepInfo& operator=(const UniqueExcepInfo&) = delete;
    ~UniqueExcepInfo() { reset(); }

    EXCEPINFO* get() { return &info_; }
    // The failure's code and description, with deferred text filled in first.
    HRESULT Code() {
        FillIn();
        return info_.scode ? info_.scode
                           : (info_.wCode ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_DISPATCH, info_.wCode) : S_OK);
    }
    std::wstring Description() {
        FillIn();
        return info_.bstrDescription ? std::wstring(info_.bstrDescription, SysStringLen(info_.bstrDescription))
                                     : std::wstring();
    }
    std::wstring Source() {
        FillIn();
        return info_.bstrSource ? std::wstring(info_.bstrSource, SysStringLen(info_.bstrSource)) : std::wstring();
    }
    void reset() {
        SysFreeString(info_.bstrSource);
        SysFreeString(info_.bstrDescription);
        SysFreeString(info_.bstrHelpFile);
        info_ = EXCEPINFO();
    }

private:
    void FillIn() {
        if (info_.pfnDeferredFillIn) {
            const auto fill = std::exchange(info_.pfnDeferredFillIn, nullptr);
            fill(&info_);  // a failed fill leaves the fields empty, which the readers accept
        }
    }
    EXCEPINFO info_;
};

// COM initialised on this thread for a scope (single-threaded apartment unless told otherwise).
class ComApartment {
public:
    explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED) : result_(CoInitializeEx(nullptr, model)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    // S_OK or S_FALSE (already initialised) when usable; RPC_E_CHANGED_MODE and others when not.
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

// OLE initialised on this thread for a scope: COM in a single-threaded apartment plus what
// in-place activation, drag and drop and the OLE clipboard need (an embedded browser needs it).
class OleSession {
public:
    OleSession() : result_(OleInitialize(nullptr)) {}
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession() {
        if (SUCCEEDED(result_)) OleUninitialize();
    }
    // S_OK or S_FALSE (already initialised) when usable; the failure's code when not.
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

// A new COM object of the program's own, held with the one reference it was made with. The
// cross compiler's ComPtr::Attach takes a reference of its own (unlike the system's), so a new
// object cannot be handed over through it without leaking.
template <typename ComClass, typename... Arguments>
Microsoft::WRL::ComPtr<ComClass> MakeComObject(Arguments&&... arguments) {
    Microsoft::WRL::ComPtr<ComClass> object;
    *object.GetAddressOf() = new ComClass(std::forward<Arguments>(arguments)...);
    return object;
}

}  // namespace pelmora
