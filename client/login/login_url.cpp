#include "client/login/login_url.h"

namespace pelmora::traydesk {

std::wstring LoginCodeOf(std::string_view machineCode) {
    std::wstring padded(10, L'0');
    for (char c : machineCode) padded += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return padded.size() > kLoginCodeLength ? padded.substr(padded.size() - kLoginCodeLength) : padded;
}

std::wstring AddQueryParameter(std::wstring_view address, std::wstring_view name, std::wstring_view value) {
    const std::size_t hash = address.find(L'#');
    const std::wstring_view beforeFragment = address.substr(0, hash);
    const std::wstring_view fragment = hash == std::wstring_view::npos ? std::wstring_view() : address.substr(hash);
    std::wstring url(beforeFragment);
    if (beforeFragment.find(L'?') == std::wstring_view::npos) {
        url += L"?";
    } else if (url.back() != L'?' && url.back() != L'&') {
        url += L"&";
    }
    url += name;
    url += L"=";
    url += value;
    url += fragment;
    return url;
}

std::wstring BuildLoginUrl(std::wstring_view address, std::wstring_view code) {
    return AddQueryParameter(address, L"mac", code);
}

std::wstring NowRequestUrl(std::wstring_view address) { return AddQueryParameter(address, L"exe", L"get_now"); }

}  // namespace pelmora::traydesk
