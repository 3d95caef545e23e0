#include "activex/core/http_get_win/xml_http_fetcher.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>

#include "activex/core/clipboard/utf8_text.h"
#include "activex/core/general_win/automation.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

constexpr long kStateDone = 4;

long ReadLong(IDispatch* request, const wchar_t* property, long fallback) {
    AutoVariant value;
    try {
        Invoke(request, property, DISPATCH_PROPERTYGET, {}, value.get());
    } catch (const WinError&) {
        return fallback;  // a property the request cannot answer reads as the caller's default
    }
    return value.Long(fallback);
}

std::string ResponseBytes(IDispatch* request) {
    AutoVariant body;
    try {
        Invoke(request, L"responseBody", DISPATCH_PROPERTYGET, {}, body.get());
    } catch (const WinError&) {
        return {};  // no body is no page
    }
    const VARIANT& value = *body;
    if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray || SafeArrayGetDim(value.parray) != 1) return {};
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper)))
        return {};
    if (upper < lower) return {};
    const SafeArrayAccess access(value.parray);
    if (!access) return {};
    return std::string(static_cast<const char*>(access.data()),
                       static_cast<size_t>(upper) - static_cast<size_t>(lower) + 1);
}

// Waits, keeping the thread's windows and COM calls served, until the request is done.
bool WaitUntilDone(IDispatch* request, int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const long state = ReadLong(request, L"readyState", -1);
        if (state < 0) return false;
        if (state == kStateDone) return true;
        if (GetTickCount64() >= deadline) return false;
        WaitMilliseconds(5);
    }
}

}  // namespace

std::wstring XmlHttpFetcher::GetRemotePage(const std::wstring& url) {
    Microsoft::WRL::ComPtr<IDispatch> request;
    try {
        request = CreateByProgId(L"Microsoft.XMLHTTP");
    } catch (const WinError&) {
        return {};  // no request object, no page
    }

    // A synchronous request has no time limit of its own, and a server that never answers would
    // hold the page's thread for good. So the request is asynchronous, and this thread waits for
    // it with a deadline, serving its messages meanwhile, and aborts it when the deadline passes.
    UniqueBstr method(SysAllocString(L"GET")), address(ToBstr(url));
    try {
        Invoke(request.Get(), L"open", DISPATCH_METHOD,
               {TextArgument(method.get()), TextArgument(address.get()), BoolArgument(true)}, nullptr);
        Invoke(request.Get(), L"send", DISPATCH_METHOD, {}, nullptr);
    } catch (const WinError&) {
        return {};  // a request that did not go out has no page
    }
    if (!WaitUntilDone(request.Get(), timeoutMs_)) {
        try {
            Invoke(request.Get(), L"abort", DISPATCH_METHOD, {}, nullptr);
        } catch (const WinError&) {
            // A request that cannot be aborted ends when it is released below.
        }
        return {};
    }
    if (ReadLong(request.Get(), L"status", 0) != 200) return {};
    std::string bytes = ResponseBytes(request.Get());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);  // a byte-order mark is no part of the text
    return Utf8ToText(bytes);
}

}  // namespace pelmora
