#pragma once
// A minimal IDispatch answered by member name, for the stand-in's objects.
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace office_double {

// Thrown by a member: becomes DISP_E_EXCEPTION with this description.
struct MemberFailure {
    std::wstring description;
};

extern std::atomic<long> g_objects;

// Runs an entry point's body; no exception leaves the double.
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return E_OUTOFMEMORY;  // building texts and objects is all that can fail here
    }
}

class NamedDispatch : public IDispatch {
public:
    NamedDispatch() { ++g_objects; }
    virtual ~NamedDispatch() { --g_objects; }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                        UINT* argumentError) override;

protected:
    // The member names, in dispatch-id order (ids count from 1).
    virtual const std::vector<std::wstring>& Members() const = 0;
    // `arguments` in their natural order (a property value last); a missing optional argument
    // is VT_ERROR/DISP_E_PARAMNOTFOUND. Throws MemberFailure.
    virtual void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments,
                      VARIANT* result) = 0;

    static std::wstring Text(const VARIANT* value);
    static long Long(const VARIANT* value, long fallback = 0);
    static bool Missing(const VARIANT* value) {
        return !value || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
    }
    // Hands `object` to the caller as the result (the caller owns one reference).
    static void ReturnObject(VARIANT* result, Microsoft::WRL::ComPtr<NamedDispatch> object);
    static void ReturnLong(VARIANT* result, long value);
    static void ReturnBool(VARIANT* result, bool value);
    static void ReturnText(VARIANT* result, const std::wstring& value);

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace office_double
