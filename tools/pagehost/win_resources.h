// Owners for the Windows and COM resources the host touches: one owner each,
// released on every path.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace pagehost {

// Closes a kernel handle when it goes out of scope. Copying is disabled because two owners would
// close the same handle twice.
class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  HANDLE Get() const { return handle_; }
  // CreateFileW reports failure as INVALID_HANDLE_VALUE while other Windows calls use null, so
  // both count as no handle.
  bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  void Reset() {
    if (Valid()) CloseHandle(handle_);
    // Forgetting the handle makes a second Reset, or the destructor after it, do nothing.
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

class UniqueBstr {
 public:
  UniqueBstr() = default;
  ~UniqueBstr() { SysFreeString(bstr_); }
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;

  // For calls that return a string through a pointer. The old string is freed first, since the
  // callee overwrites the pointer without releasing it.
  BSTR* Out() {
    SysFreeString(bstr_);
    bstr_ = nullptr;
    return &bstr_;
  }
  // SysStringLen keeps embedded nulls. A null BSTR is a valid empty string.
  std::wstring Text() const { return bstr_ ? std::wstring(bstr_, SysStringLen(bstr_)) : std::wstring(); }

 private:
  BSTR bstr_ = nullptr;
};

class UniqueVariant {
 public:
  // A variant must be initialised before VariantClear may run on it, even if nothing is ever
  // stored.
  UniqueVariant() { VariantInit(&value_); }
  ~UniqueVariant() { VariantClear(&value_); }
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;

  VARIANT* Get() { return &value_; }
  const VARIANT* Get() const { return &value_; }

 private:
  VARIANT value_;
};

// EXCEPINFO owns three BSTRs; this frees them whichever way the caller leaves.
class ExcepInfo {
 public:
  ExcepInfo() : info_() {}
  ~ExcepInfo() {
    SysFreeString(info_.bstrSource);
    SysFreeString(info_.bstrDescription);
    SysFreeString(info_.bstrHelpFile);
  }
  ExcepInfo(const ExcepInfo&) = delete;
  ExcepInfo& operator=(const ExcepInfo&) = delete;

  EXCEPINFO* Get() { return &info_; }
  // Engines may defer the text until asked.
  void FillIn() {
    if (info_.pfnDeferredFillIn) {
      info_.pfnDeferredFillIn(&info_);
      // Cleared so that a second call does not fill the strings again.
      info_.pfnDeferredFillIn = nullptr;
    }
  }
  std::wstring Description() const {
    return info_.bstrDescription ? std::wstring(info_.bstrDescription, SysStringLen(info_.bstrDescription))
                                 : std::wstring();
  }
  // An EXCEPINFO carries its error in either scode or wCode, so wCode is used when scode is zero.
  HRESULT Code() const { return info_.scode ? info_.scode : static_cast<HRESULT>(info_.wCode); }

 private:
  EXCEPINFO info_;
};

class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    // Each successful CoInitializeEx needs one CoUninitialize, and S_FALSE (already initialised on
    // this thread) counts as success. A failed call must not be balanced.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace pagehost
