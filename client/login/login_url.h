#pragma once
// The address that the browser opens: the login address with the machine code as query
// parameter "mac".
#include <string>
#include <string_view>

namespace pelmora::traydesk {

// Length of the code that the web application receives.
inline constexpr std::size_t kLoginCodeLength = 32;

// Ten "0" characters in front of the machine code, of which the last 32 characters are kept.
std::wstring LoginCodeOf(std::string_view machineCode);

// `address` with the query parameter `name`=`value` added: "?" before it when the address has no
// query, "&" after an existing one (nothing when the query already ends in "?" or "&"). The
// parameter goes before any fragment ("#..."), which is not sent to the server. Nothing is escaped.
std::wstring AddQueryParameter(std::wstring_view address, std::wstring_view name, std::wstring_view value);

// `address` with "mac=" and `code` added to its query.
std::wstring BuildLoginUrl(std::wstring_view address, std::wstring_view code);

// The address at which the web application answers the time it has now: the login address with
// "exe=get_now" added to its query.
std::wstring NowRequestUrl(std::wstring_view address);

}  // namespace pelmora::traydesk
