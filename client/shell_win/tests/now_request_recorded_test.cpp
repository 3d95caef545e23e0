// Asking the web application for its time, through a request object that records what is asked
// of it: the method, the address, a synchronous request, the form content type and the text body,
// whatever the system's own object puts on the wire; and a step that fails ends the request.
#include <gtest/gtest.h>

#include <windows.h>
#include <msxml2.h>

#include <wrl/client.h>

#include <string>
#include <utility>
#include <vector>

#include "client/shell_win/now_request.h"
#include "client/shell_win/xml_http_request_interface.h"
#include "common/win/com_object.h"
#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora::traydesk {
namespace {

// Stands in for the system's request object: keeps what each member is given, answers `answer`
// as the response text, and `failure` from the member named `failing`. Members a request for the
// time does not use answer E_NOTIMPL.
class RecordingRequest final : public ComObject<IXMLHTTPRequest> {
public:
    std::vector<std::wstring> asked;  // the members called, in order
    std::wstring method;
    std::wstring url;
    UniqueVariant async, user, password, body;
    std::vector<std::pair<std::wstring, std::wstring>> headers;
    std::wstring answer = L"2024年5月1日 08:30:00";
    std::wstring failing;
    HRESULT failure = E_ACCESSDENIED;

    STDMETHODIMP open(BSTR givenMethod, BSTR givenUrl, VARIANT givenAsync, VARIANT givenUser,
                      VARIANT givenPassword) noexcept override {
        return Step(L"open", [&] {
            method = FromBstr(givenMethod);
            url = FromBstr(givenUrl);
            ThrowIfFailed(async.CopyFrom(givenAsync), L"VariantCopy");
            ThrowIfFailed(user.CopyFrom(givenUser), L"VariantCopy");
            ThrowIfFailed(password.CopyFrom(givenPassword), L"VariantCopy");
        });
    }
    STDMETHODIMP setRequestHeader(BSTR header, BSTR value) noexcept override {
        return Step(L"setRequestHeader", [&] { headers.emplace_back(FromBstr(header), FromBstr(value)); });
    }
    STDMETHODIMP send(VARIANT givenBody) noexcept override {
        return Step(L"send", [&] { ThrowIfFailed(body.CopyFrom(givenBody), L"VariantCopy"); });
    }
    STDMETHODIMP get_responseText(BSTR* text) noexcept override {
        if (!text) return E_POINTER;
        *text = nullptr;
        const HRESULT result = Step(L"get_responseText", [] {});
        if (FAILED(result)) return result;
        *text = ToBstr(answer);
        return *text ? S_OK : E_OUTOFMEMORY;
    }

    STDMETHODIMP getResponseHeader(BSTR, BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP getAllResponseHeaders(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP abort() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_status(LONG*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_statusText(BSTR*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_responseXML(IDispatch**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_responseBody(VARIANT*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_responseStream(VARIANT*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP get_readyState(LONG*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP put_onreadystatechange(IDispatch*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoCount(UINT*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) noexcept override {
        return E_NOTIMPL;
    }

private:
    void* InterfaceOf(REFIID riid) noexcept override {
        const bool mine = riid == IID_IUnknown || riid == IID_IDispatch || riid == kXmlHttpRequestInterface;
        return mine ? static_cast<IXMLHTTPRequest*>(this) : nullptr;
    }

    // Notes the member as asked and, unless it is the failing one, runs what it keeps.
    template <typename Keep>
    HRESULT Step(const wchar_t* member, Keep&& keep) noexcept {
        const auto caught = CatchFailure([&] {
            asked.emplace_back(member);
            if (failing != member) keep();
        });
        if (caught) return caught->code;
        return failing == member ? failure : S_OK;
    }
};

constexpr wchar_t kNowUrl[] = L"http://pelmora.test/login.asp?user=7&exe=get_now";

TEST(RecordedNowRequest, IsASynchronousGetOfTheAddressWithTheFormContentTypeAndATextBody) {
    const Microsoft::WRL::ComPtr<RecordingRequest> request = MakeComObject<RecordingRequest>();
    EXPECT_EQ(RequestNow(*request.Get(), kNowUrl), L"2024年5月1日 08:30:00");

    // Opened first: the system's object refuses a header before it is opened.
    EXPECT_EQ(request->asked, (std::vector<std::wstring>{L"open", L"setRequestHeader", L"send", L"get_responseText"}));
    EXPECT_EQ(request->method, L"GET");
    EXPECT_EQ(request->url, kNowUrl);
    const VARIANT& async = *request->async.get();
    EXPECT_EQ(async.vt, VT_BOOL);
    EXPECT_EQ(async.boolVal, VARIANT_FALSE);          // the thread waits for the answer
    EXPECT_NE(request->user.get()->vt, VT_BSTR);      // no user name
    EXPECT_NE(request->password.get()->vt, VT_BSTR);  // nor password
    EXPECT_EQ(
        request->headers,
        (std::vector<std::pair<std::wstring, std::wstring>>{{L"Content-Type", L"application/x-www-form-urlencoded"}}));
    const VARIANT& body = *request->body.get();
    ASSERT_EQ(body.vt, VT_BSTR);
    EXPECT_EQ(FromBstr(body.bstrVal), L"POST信息：");
}

TEST(RecordedNowRequest, AStepThatFailsThrowsItsCodeAndNothingAfterItIsAsked) {
    for (const wchar_t* member : {L"open", L"setRequestHeader", L"send", L"get_responseText"}) {
        SCOPED_TRACE(WideToUtf8(member));
        const Microsoft::WRL::ComPtr<RecordingRequest> request = MakeComObject<RecordingRequest>();
        request->failing = member;
        try {
            RequestNow(*request.Get(), kNowUrl);
            ADD_FAILURE() << "no failure";
        } catch (const WinError& error) {
            EXPECT_EQ(error.code(), E_ACCESSDENIED);
        }
        ASSERT_FALSE(request->asked.empty());
        EXPECT_EQ(request->asked.back(), member);
    }
}

}  // namespace
}  // namespace pelmora::traydesk
