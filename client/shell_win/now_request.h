#pragma once
// Asking the web application behind the login address for the time it has now: a GET of the
// login address with "exe=get_now" in its query, whose answer text the caller gets.
#include <string>

#include "client/login/login_flow.h"
#include "client/shell_win/login_store.h"

namespace pelmora::traydesk {

// The answer text of a synchronous GET of `url`, sent with the form content type and a short text
// body ("POST信息：" in UTF-8) as the web application expects, whatever the answer's status. It
// goes through the system's internet functions, as the system's XMLHTTP object's requests do (the
// browser's cookies, proxy and logon), but never from their cache. The thread waits for the
// answer. Throws WinError when the request cannot be made.
std::wstring RequestNow(const std::wstring& url);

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
