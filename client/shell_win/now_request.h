#pragma once
// Asking the web application behind the login address for the time it has now: a GET of the
// login address with "exe=get_now" in its query, whose answer text the caller gets.
#include <string>

#include "client/login/login_flow.h"
#include "client/shell_win/login_store.h"

struct IXMLHTTPRequest;  // <msxml2.h>

namespace pelmora::traydesk {

// The answer text of a synchronous GET of `url` through the system's MSXML2.XMLHTTP, sent with
// the form content type and a short text body as the web application expects. The thread waits
// for the answer; COM must be initialised on it. Throws WinError when the request cannot be made.
std::wstring RequestNow(const std::wstring& url);

// The same through `request`, a request object not opened yet: the system's, or one that stands
// in for it to show what is asked of it.
std::wstring RequestNow(IXMLHTTPRequest& request, const std::wstring& url);

// What asking for the time came to.
struct NowAnswer {
    // Whether the stored address was asked, or else, as when opening the login page, the entry
    // text and the notice that explain its refusal.
    OpenPlan plan;
    std::wstring text;  // the web application's answer
};

// Asks the web application at the stored login address. An address that the login page would
// refuse is not asked.
NowAnswer AskLoginServerForNow(const LoginStore& store);

}  // namespace pelmora::traydesk
