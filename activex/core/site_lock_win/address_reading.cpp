#include "activex/core/site_lock_win/address_reading.h"

#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

std::optional<SiteOrigin> OriginOf(const std::wstring& address) {
    Microsoft::WRL::ComPtr<IUri> uri;
    if (FAILED(CreateUri(address.c_str(), Uri_CREATE_CANONICALIZE, 0, &uri)) || !uri) return std::nullopt;
    UniqueBstr scheme;
    UniqueBstr host;
    DWORD port = 0;
    if (FAILED(uri->GetSchemeName(scheme.out()))) return std::nullopt;
    // An address without a host (file:, about:) answers S_FALSE and an empty host; one without a
    // port may answer S_FALSE and no port, which is then the scheme's default.
    if (FAILED(uri->GetHost(host.out()))) return std::nullopt;
    const HRESULT portRead = uri->GetPort(&port);
    if (FAILED(portRead)) return std::nullopt;
    const std::wstring schemeName = AsciiLower(FromBstr(scheme.get()));
    if (portRead == S_FALSE || port == 0) port = DefaultPort(schemeName);
    return NormalisedOrigin(schemeName, FromBstr(host.get()), port);
}

}  // namespace

AddressReader::AddressReader() {
    ThrowIfFailed(CoInternetCreateSecurityManager(nullptr, &zones_, 0), L"CoInternetCreateSecurityManager");
}

PageAddress AddressReader::Read(const std::wstring& address) const {
    PageAddress page{address, std::nullopt, std::nullopt};
    // The platform's calls read the text up to its first NUL: an address that holds one is not
    // the address they would judge.
    if (address.empty() || address.size() > kLongestPageAddress || address.find(L'\0') != std::wstring::npos)
        return page;
    page.origin = OriginOf(address);
    if (!page.origin) return page;
    DWORD zone = 0;
    if (SUCCEEDED(zones_->MapUrlToZone(address.c_str(), &zone, 0))) page.zone = static_cast<int>(zone);
    return page;
}

}  // namespace pelmora
