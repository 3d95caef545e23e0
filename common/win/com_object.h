#pragma once
// The IUnknown of the programs' own COM objects, written once: a reference count, and
// QueryInterface over the object's own answer to "which of my interfaces is this?".
//
//   class Relay final : public ComObject<IDispatch> {
//       void* InterfaceOf(REFIID riid) noexcept override {
//           return riid == IID_IUnknown || riid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
//       }
//       ...
//   };
//
// An object starts with one reference, which its maker hands over (MakeComObject, com_owners.h:
// the cross compiler's ComPtr::Attach would add one of its own), or with none when it is built
// with `ComObject(0)` and the first ComPtr that takes it from `new` adds it. It is deleted when
// the last reference goes.
#include <windows.h>
#include <unknwn.h>

#include <atomic>

namespace pelmora {

template <typename... Interfaces>
class ComObject : public Interfaces... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) noexcept override {
        if (!object) return E_POINTER;
        *object = InterfaceOf(riid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() noexcept override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    // `references`: 1 for an object whose maker hands its first reference over, 0 for one whose
    // first ComPtr adds it.
    explicit ComObject(ULONG references = 1) : references_(references) {}
    virtual ~ComObject() = default;

    // The object as the interface `riid` (IID_IUnknown included), or null when it is none of its.
    virtual void* InterfaceOf(REFIID riid) noexcept = 0;

private:
    std::atomic<ULONG> references_;
};

}  // namespace pelmora
