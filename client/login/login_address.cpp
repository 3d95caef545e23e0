#include "client/login/login_address.h"

#include <cstdint>

namespace pelmora::traydesk {
namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Characters that end an address, hide part of it or change its meaning on the way to the browser.
// wchar_t is a UTF-16 unit on Windows and a whole code point natively: both are handled.
bool IsRefusedCharacter(wchar_t unit) {
    const auto c = static_cast<std::uint32_t>(unit);
    if (c <= 0x20 || c == 0x7F) return true;  // blanks and controls
    if (c == L'"' || c == L'\'' || c == L'`' || c == L'<' || c == L'>' || c == L'\\') return true;
    if (c >= 0x80 && c <= 0xA0) return true;                     // C1 controls, no-break space
    if (c == 0x1680 || c == 0x3000 || c == 0xFEFF) return true;  // other spaces, byte-order mark
    if (c >= 0x2000 && c <= 0x200F) return true;                 // spaces, zero-width, direction marks
    if (c >= 0x2028 && c <= 0x202F) return true;                 // line breaks, direction embeddings
    if (c >= 0x205F && c <= 0x206F) return true;                 // math space, invisible operators, isolates
    if (c >= 0xFFF0 && c <= 0xFFFF) return true;                 // specials
    if (c > 0x10FFFF) return true;                               // no character at all
    return false;
}

// A high surrogate must be followed by a low one, and a low one preceded by a high one: a half
// pair cannot be converted for the browser.
bool HasUnpairedSurrogate(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

bool IsValidPort(std::wstring_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (wchar_t c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    return value >= 1 && value <= 65535;
}

// authority = [userinfo "@"] host [":" port], host possibly a bracketed IPv6 literal.
bool IsValidAuthority(std::wstring_view authority) {
    const std::size_t at = authority.rfind(L'@');
    if (at != std::wstring_view::npos) authority.remove_prefix(at + 1);
    std::wstring_view port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == L'[') {
        const std::size_t close = authority.find(L']');
        if (close == std::wstring_view::npos || close == 1) return false;
        std::wstring_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != L':') return false;
            hasPort = true;
            port = rest.substr(1);
        }
    } else {
        const std::size_t colon = authority.find(L':');
        if (colon != std::wstring_view::npos) {
            hasPort = true;
            port = authority.substr(colon + 1);
            authority = authority.substr(0, colon);
        }
        if (authority.empty()) return false;
    }
    return !hasPort || IsValidPort(port);
}

}  // namespace

std::size_t WebSchemeLength(std::wstring_view text) {
    if (StartsWithNoCase(text, L"http://")) return 7;
    if (StartsWithNoCase(text, L"https://")) return 8;
    return 0;
}

AddressFault CheckLoginAddress(std::wstring_view address) {
    if (address.empty()) return AddressFault::kEmpty;
    if (address.size() > kMaxLoginAddressLength) return AddressFault::kTooLong;
    const std::size_t schemeLength = WebSchemeLength(address);
    if (schemeLength == 0) return AddressFault::kScheme;
    for (wchar_t c : address)
        if (IsRefusedCharacter(c)) return AddressFault::kCharacter;
    if (HasUnpairedSurrogate(address)) return AddressFault::kCharacter;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] != L'%') continue;
        if (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2]))
            return AddressFault::kEscape;
    }
    const std::wstring_view rest = address.substr(schemeLength);
    const std::wstring_view authority = rest.substr(0, rest.find_first_of(L"/?#"));
    if (!IsValidAuthority(authority)) return AddressFault::kHost;
    return AddressFault::kNone;
}

}  // namespace pelmora::traydesk
