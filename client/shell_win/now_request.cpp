/*
 * Turns the stored login address into one blocking GET and hands back the response text. PlanOpen
 * first decides whether the address is asked at all; one RequestNow then creates the COM object
 * and the other takes it through open, header, send and response text, in that order. A failing
 * COM step throws, so no later step runs.
 */
#include "client/shell_win/now_request.h"

#include <windows.h>
#include <msxml2.h>

#include <wrl/client.h>

#include "client/login/login_url.h"
#include "client/shell_win/xml_http_request_interface.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora::traydesk {
namespace {

UniqueBstr Bstr(const std::wstring& text) {
    UniqueBstr value(ToBstr(text));
    // COM reads a null BSTR as an empty string, so a failed allocation must stop here.
    if (!value) ThrowHresult(E_OUTOFMEMORY, L"SysAllocString");
    return value;
}

}  // namespace

std::wstring RequestNow(const std::wstring& url) {
    CLSID requestClass = {};
    ThrowIfFailed(CLSIDFromProgID(L"MSXML2.XMLHTTP", &requestClass), L"CLSIDFromProgID MSXML2.XMLHTTP");
    Microsoft::WRL::ComPtr<IXMLHTTPRequest> request;
    ThrowIfFailed(CoCreateInstance(requestClass, nullptr, CLSCTX_INPROC_SERVER, kXmlHttpRequestInterface,
                                   reinterpret_cast<void**>(request.GetAddressOf())),
                  L"CoCreateInstance MSXML2.XMLHTTP");
    return RequestNow(*request.Get(), url);
}

std::wstring RequestNow(IXMLHTTPRequest& request, const std::wstring& url) {
    const UniqueBstr method = Bstr(L"GET");
    const UniqueBstr address = Bstr(url);
    UniqueVariant synchronous;
    synchronous.get()->vt = VT_BOOL;
    // This is open's async flag: false makes send wait for the whole response, so the text can be
    // read right after it.
    synchronous.get()->boolVal = VARIANT_FALSE;
    UniqueVariant noUser, noPassword;
    ThrowIfFailed(request.open(method.get(), address.get(), *synchronous.get(), *noUser.get(), *noPassword.get()),
                  L"XMLHTTP open");
    const UniqueBstr header = Bstr(L"Content-Type");
    const UniqueBstr contentType = Bstr(L"application/x-www-form-urlencoded");
    ThrowIfFailed(request.setRequestHeader(header.get(), contentType.get()), L"XMLHTTP setRequestHeader");
    UniqueVariant body;
    body.get()->vt = VT_BSTR;
    // The variant takes the string over; release keeps the temporary owner from freeing it.
    body.get()->bstrVal = Bstr(L"POST信息：").release();
    ThrowIfFailed(request.send(*body.get()), L"XMLHTTP send");
    UniqueBstr text;
    ThrowIfFailed(request.get_responseText(text.out()), L"XMLHTTP responseText");
    return FromBstr(text.get());
}

NowAnswer AskLoginServerForNow(const LoginStore& store) {
    NowAnswer answer;
    answer.plan = PlanOpen(store.Read());
    // On refusal text stays empty, so callers look at plan.open first.
    if (answer.plan.open) answer.text = RequestNow(NowRequestUrl(answer.plan.address));
    return answer;
}

}  // namespace pelmora::traydesk
