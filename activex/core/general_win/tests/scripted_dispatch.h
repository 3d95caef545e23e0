#pragma once
// An automation object for tests of late-bound calls: three members whose outcome the test sets.
//   Raise  fails with DISP_E_EXCEPTION and the EXCEPINFO of `raised` (text filled in at once or
//          on request);
//   Fail   fails with `failure` and no EXCEPINFO;
//   Echo   answers its first argument in natural order, and notes how it was called.
// Lives on the test's stack: its reference count is never used to free it.
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace pelmora::testing {

class ScriptedDispatch final : public IDispatch {
public:
    enum Member : DISPID { kRaise = 1, kFail = 2, kEcho = 3 };

    struct Raised {
        SCODE scode = S_OK;
        WORD wCode = 0;
        std::wstring description;
        bool deferred = false;  // the description comes only through pfnDeferredFillIn
    };
    Raised raised;
    HRESULT failure = E_ACCESSDENIED;
    // How the last Echo was called.
    UINT argumentCount = 0;
    UINT namedCount = 0;
    WORD flags = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (riid != IID_IUnknown && riid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
        const std::wstring name = names[0];
        ids[0] = name == L"Raise" ? kRaise : name == L"Fail" ? kFail : name == L"Echo" ? kEcho : DISPID_UNKNOWN;
        return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD how, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                        UINT*) override {
        switch (id) {
            case kRaise:
                info->scode = raised.scode;
                info->wCode = raised.wCode;
                if (raised.deferred) {
                    deferredText = raised.description;
                    info->pfnDeferredFillIn = &FillIn;
                } else if (!raised.description.empty()) {
                    info->bstrDescription = SysAllocString(raised.description.c_str());
                }
                return DISP_E_EXCEPTION;
            case kFail:
                return failure;
            case kEcho:
                argumentCount = params->cArgs;
                namedCount = params->cNamedArgs;
                flags = how;
                if (result && params->cArgs > 0) return VariantCopy(result, &params->rgvarg[params->cArgs - 1]);
                return S_OK;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    static inline thread_local std::wstring deferredText;
    static HRESULT STDAPICALLTYPE FillIn(EXCEPINFO* info) {
        info->bstrDescription = SysAllocString(deferredText.c_str());
        return S_OK;
    }
};

}  // namespace pelmora::testing
