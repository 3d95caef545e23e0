/*
 * Offers the host's functions to a script as one IDispatch object. The engine asks GetIDsOfNames
 * for the number behind a name and passes it to Invoke, which runs Call inside an error boundary.
 * Call reads the arguments, does the work and stores a result; failures are thrown, and Fail turns
 * them into the engine's exception record. Stopping is shared state: once it is set, each further
 * call that reaches the boundary throws, so the script unwinds.
 */
#include "tools/pagehost_win/host_functions.h"

#include <wrl/client.h>

#include <cwchar>
#include <string>

#include "common/win/com_owners.h"
#include "common/win/environment.h"
#include "common/win/error_boundary.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/dispatch_args.h"
#include "tools/pagehost_win/error_text.h"
#include "tools/pagehost_win/message_pump.h"
#include "tools/pagehost_win/text_file.h"

using Microsoft::WRL::ComPtr;

namespace pelmora::pagehost {
namespace {

// Invoke accepts the range from kEcho to kReadBytes, so the numbers must stay contiguous. A new
// function needs an entry here, one in kFunctions and a case in Call; if it goes after kReadBytes,
// the upper bound in Invoke must move as well.
enum FunctionId : DISPID {
    kEcho = 1,
    kWait,
    kCreateObject,
    kQuit,
    kArg,
    kArgCount,
    kEnv,
    kReadText,
    kWriteText,
    kSetTimeout,
    kClearTimeout,
    kReadBytes,
};

struct FunctionName {
    const wchar_t* name;
    DISPID id;
};

constexpr FunctionName kFunctions[] = {
    {L"echo", kEcho},
    {L"wait", kWait},
    {L"createObject", kCreateObject},
    {L"quit", kQuit},
    {L"arg", kArg},
    {L"argCount", kArgCount},
    {L"env", kEnv},
    {L"readText", kReadText},
    {L"writeText", kWriteText},
    {L"setTimeout", kSetTimeout},
    {L"clearTimeout", kClearTimeout},
    {L"readBytes", kReadBytes},
};

// Thrown through the script once it has to end (quit, an earlier error), so
// the engine unwinds instead of running on.
[[noreturn]] void ThrowStopped() { ThrowWithDescription(E_ABORT, L"the script has ended"); }

[[noreturn]] void ThrowFileError(const wchar_t* action, const std::wstring& path, DWORD code) {
    ThrowWithDescription(HRESULT_FROM_WIN32(code), std::wstring(action) + L" '" + path + L"': " + DescribeError(code));
}

ComPtr<IDispatch> CreateByProgId(const std::wstring& prog_id) {
    CLSID clsid;
    // A leading brace marks a CLSID in text form; anything else is looked up as a ProgID.
    HRESULT hr = prog_id.size() > 0 && prog_id[0] == L'{' ? CLSIDFromString(prog_id.c_str(), &clsid)
                                                          : CLSIDFromProgID(prog_id.c_str(), &clsid);
    if (FAILED(hr)) ThrowWithDescription(hr, L"createObject: unknown ProgID '" + prog_id + L"'");
    ComPtr<IDispatch> object;
    // Both classes that load as a DLL and those that run in their own process are allowed.
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&object));
    if (FAILED(hr))
        ThrowWithDescription(
            hr, L"createObject: cannot create '" + prog_id + L"': " + DescribeError(static_cast<DWORD>(hr)));
    return object;
}

}  // namespace

void* HostFunctions::InterfaceOf(REFIID iid) noexcept {
    // Both interfaces give the same pointer. COM compares IUnknown pointers to tell objects apart,
    // so it must not vary.
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
}

HRESULT HostFunctions::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    // A count of zero tells the engine that there is no type information, which leaves lookup by
    // name.
    return S_OK;
}

HRESULT HostFunctions::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT HostFunctions::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    if (count == 0) return S_OK;
    HRESULT hr = DISP_E_UNKNOWNNAME;
    // Stays in place when no name matches, together with DISP_E_UNKNOWNNAME.
    ids[0] = DISPID_UNKNOWN;
    // Script names are case-sensitive.
    for (const FunctionName& function : kFunctions) {
        if (names[0] && std::wcscmp(names[0], function.name) == 0) {
            ids[0] = function.id;
            hr = S_OK;
        }
    }
    // The functions take no named arguments.
    for (UINT i = 1; i < count; ++i) {
        // The first name is the function and the others would be its named arguments. One of them
        // is enough to fail the lookup, although ids[0] may already hold a valid number.
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT HostFunctions::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO* exception, UINT*) {
    // The bit is tested rather than the whole value, because engines may add DISPATCH_PROPERTYGET
    // to a call whose result is used. A plain property read is refused.
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (id < kEcho || id > kReadBytes) return DISP_E_MEMBERNOTFOUND;
    // Functions that store nothing thus return undefined, and Fail can clear the result without
    // reading garbage.
    if (result) VariantInit(result);
    // Keep this object alive even if the script drops its last reference inside the call.
    ComPtr<IDispatch> self(this);
    // No exception may unwind into the script engine, which is C code.
    const auto failure = CatchFailure([&] {
        // Checked inside the boundary, so that the throw becomes a script exception like any other
        // failure.
        if (state_.stopping) ThrowStopped();
        Call(id, params, result);
    });
    if (!failure) return S_OK;
    return Fail(failure->code, failure->description, result, exception);
}

HRESULT HostFunctions::Fail(HRESULT code, const std::wstring& message, VARIANT* result, EXCEPINFO* exception) {
    if (result) {
        UniqueVariant partial;
        partial.adopt(*result);  // whatever the call had made goes; the engine sees an empty result
    }
    // Without an exception record the bare code is all that can be passed back.
    if (!exception) return code;
    *exception = EXCEPINFO();
    // Texts that cannot be allocated stay null, which the engine reads as empty.
    exception->bstrSource = SysAllocString(L"pagehost");
    exception->bstrDescription = ToBstr(message);
    exception->scode = code;
    // This return value sends the engine to the record, where scode holds the real error. The
    // strings in it now belong to the engine.
    return DISP_E_EXCEPTION;
}

void HostFunctions::Call(DISPID id, const DISPPARAMS* params, VARIANT* result) {
    const DispatchArgs args(params);
    switch (id) {
        case kEcho:
            PrintLine(args.Text(0, L""));
            return;
        case kWait: {
            int quit_code = 0;
            // The callback lets the wait end early when code run by a dispatched message asks for
            // a stop.
            const PumpEnd end = PumpMessagesFor(
                args.Number(0, 0.0), [this] { return state_.stopping; }, quit_code);
            // The quit message has left the queue by now, so its exit code is kept in the state.
            // Only a wait that ends with no stop requested returns to the script.
            if (end == PumpEnd::kQuitPosted) state_.RequestStop(quit_code);
            if (state_.stopping) ThrowStopped();
            return;
        }
        case kCreateObject: {
            ComPtr<IDispatch> object = CreateByProgId(args.RequiredText(0, L"ProgID"));
            if (result) {
                result->vt = VT_DISPATCH;
                // Detach hands the reference to the result. If the script ignores the value, the
                // ComPtr releases the object instead.
                result->pdispVal = object.Detach();
            }
            return;
        }
        case kQuit:
            state_.RequestStop(args.Integer(0, 0));
            // Does not return, so control cannot fall into the next case.
            ThrowStopped();
        case kArg: {
            const int index = args.Integer(0, 0);
            // A missing index means 0. With two arguments, index 1 gives the second, while 2 or -1
            // leaves the result undefined.
            if (index >= 0 && static_cast<size_t>(index) < state_.args.size())
                SetResultText(result, state_.args[index]);
            return;  // out of range: undefined
        }
        case kArgCount:
            SetResultInteger(result, static_cast<int>(state_.args.size()));
            return;
        case kEnv:
            SetResultText(result, EnvironmentText(args.RequiredText(0, L"variable name").c_str()));
            return;
        case kReadText: {
            const std::wstring path = args.RequiredText(0, L"path");
            std::wstring text;
            const DWORD error = ReadTextFile(path, text);
            // The code is passed on, so the script sees both the error number and a message with
            // the path.
            if (error != ERROR_SUCCESS) ThrowFileError(L"readText: cannot read", path, error);
            SetResultText(result, text);
            return;
        }
        case kReadBytes: {
            const std::wstring path = args.RequiredText(0, L"path");
            std::string bytes;
            const DWORD error = ReadBinaryFile(path, bytes);
            if (error != ERROR_SUCCESS) ThrowFileError(L"readBytes: cannot read", path, error);
            SetResultBytes(result, bytes);
            return;
        }
        case kWriteText: {
            const std::wstring path = args.RequiredText(0, L"path");
            // A missing second argument writes an empty file.
            const DWORD error = WriteTextFile(path, args.Text(1, L""));
            if (error != ERROR_SUCCESS) ThrowFileError(L"writeText: cannot write", path, error);
            return;
        }
        case kSetTimeout: {
            IDispatch* callback = args.Function(0);
            if (!callback) ThrowWithDescription(DISP_E_TYPEMISMATCH, L"setTimeout: argument 1 is not a function");
            // The callback is only borrowed from the arguments and no reference is taken here. A
            // missing delay counts as 0.
            const int id = timers_.Start(callback, args.Number(1, 0.0));
            // Zero means that no timer was started, so a script never receives it as an id.
            if (id == 0) ThrowWithDescription(E_FAIL, L"setTimeout: cannot start a timer");
            SetResultInteger(result, id);
            return;
        }
        case kClearTimeout:
            // A call without an id, or with undefined, does nothing; otherwise the fallback would
            // ask for timer 0 to be cancelled.
            if (args.Has(0)) timers_.Cancel(args.Integer(0, 0));
            return;
        default:
            return;
    }
}

}  // namespace pelmora::pagehost
