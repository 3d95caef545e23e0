/*
 * Reads, writes and edits the one registry value that holds the list. ChangeAllowedSites joins the
 * two halves: it reads the stored texts, has a new list computed from them, and writes that back
 * whole. Reading answers a registry failure with an empty list, which allows no origin, while
 * writing throws.
 */
#include "activex/core/site_lock_win/allowed_sites_store.h"

#include <stdexcept>

#include "activex/core/site_lock/allowed_sites.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

constexpr wchar_t kKeyPath[] = L"SOFTWARE\\Corvane\\Pelmora5";
constexpr wchar_t kValueName[] = L"AllowedSites";

// The pieces of a REG_MULTI_SZ buffer: texts ended by NULs, the list by an empty one.
std::vector<std::wstring> MultiStringPieces(const std::wstring& data) {
    std::vector<std::wstring> pieces;
    size_t start = 0;
    while (start < data.size()) {
        const size_t end = data.find(L'\0', start);
        const std::wstring piece = data.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // For a, NUL, b, NUL, NUL the pieces start at 0, 2 and 4; the last is empty and ends the
        // list. A buffer without its closing NULs still yields its last text through the npos
        // branches.
        if (piece.empty()) break;
        pieces.push_back(piece);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<std::wstring> StoredAllowedSites() {
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.out()) != ERROR_SUCCESS)
        return {};
    // The value may grow between asking its size and reading it: ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(key.get(), kValueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
        if (type != REG_MULTI_SZ && type != REG_SZ) return {};
        // One character more than the halved size, so an odd count is covered: 5 bytes give 3
        // characters, 6 bytes of room.
        std::wstring data(bytes / sizeof(wchar_t) + 1, L'\0');
        const LSTATUS status =
            RegQueryValueExW(key.get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
        if (status == ERROR_MORE_DATA) continue;
        if (status != ERROR_SUCCESS) return {};
        // The second call has set `bytes` to what it copied, so this drops the spare character.
        data.resize(bytes / sizeof(wchar_t));
        if (type == REG_SZ) return SplitSiteCommand(data.substr(0, data.find(L'\0')));
        return MultiStringPieces(data);
    }
    return {};
}

void StoreAllowedSites(const std::vector<std::wstring>& entries) {
    UniqueRegKey key;
    ThrowIfWin32Error(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, key.out(), nullptr),
                      L"Opening HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Pelmora5");
    if (entries.empty()) {
        const LSTATUS status = RegDeleteValueW(key.get(), kValueName);
        // A value that is already gone is the wanted result, so removing the list twice succeeds.
        if (status != ERROR_FILE_NOT_FOUND) ThrowIfWin32Error(status, L"Deleting the allowed sites");
        return;
    }
    std::wstring data;
    // {"a", "b"} becomes a, NUL, b, NUL and then the closing NUL. An empty entry would end the
    // list for MultiStringPieces and hide what follows it.
    for (const std::wstring& entry : entries) data += entry + L'\0';
    data += L'\0';
    ThrowIfWin32Error(RegSetValueExW(key.get(), kValueName, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                                     static_cast<DWORD>(data.size() * sizeof(wchar_t))),
                      L"Writing the allowed sites");
}

void ChangeAllowedSites(bool add, const std::wstring& command) {
    std::vector<std::wstring> list;
    try {
        // An empty command on add still writes the stored list back, which turns a REG_SZ value
        // into REG_MULTI_SZ; on removal it leaves `list` empty, and StoreAllowedSites then deletes
        // the value.
        if (add)
            list = WithSitesAdded(StoredAllowedSites(), command);
        else if (!SplitSiteCommand(command).empty())
            list = WithSitesRemoved(StoredAllowedSites(), command);
    } catch (const std::invalid_argument& error) {
        ThrowWithDescription(E_INVALIDARG, Utf8ToWide(error.what()));
    }
    StoreAllowedSites(list);
}

}  // namespace pelmora
