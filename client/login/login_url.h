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

// `address` with "mac=" and `code` added to its query: "?mac=" when it has no query, "&mac="
// after an existing one ("mac=" alone when the query already ends in "?" or "&"). The parameter
// goes before any fragment ("#..."), which is not sent to the server.
std::wstring BuildLoginUrl(std::wstring_view address, std::wstring_view code);

}  // namespace pelmora::traydesk
