#pragma once
// Test helpers: what a machine's administrator sets for pages, for the time of one test.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/unique_name.h"

namespace pelmora::testing {

// A host name of the running test's own ("<label>.<test>-<process>.test"), for zone-map entries
// that never meet another test's.
inline std::wstring OwnTestHost(const wchar_t* label) {
    std::wstring name = UniqueTestName();
    for (wchar_t& c : name)
        if (!iswalnum(c)) c = L'-';
    return std::wstring(label) + L"." + name + L".test";
}

// Puts one host into a security zone, as the zone map does (HKCU ...\Internet Settings\ZoneMap\
// Domains\<domain>\<host>, a value per scheme; https only: the same host over http keeps its zone).
// Give each test hosts of its own: the zone map is the prefix's.
class ZoneMapEntry {
public:
    ZoneMapEntry(const std::wstring& host, DWORD zone) {
        const size_t dot = host.find(L'.');
        domainKey_ = std::wstring(kDomains) + host.substr(dot + 1);
        const std::wstring key = domainKey_ + L"\\" + host.substr(0, dot);
        EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"https", REG_DWORD, &zone, sizeof zone),
                  ERROR_SUCCESS);
    }
    ~ZoneMapEntry() { RegDeleteTreeW(HKEY_CURRENT_USER, domainKey_.c_str()); }
    ZoneMapEntry(const ZoneMapEntry&) = delete;
    ZoneMapEntry& operator=(const ZoneMapEntry&) = delete;

private:
    static constexpr wchar_t kDomains[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains\\";
    std::wstring domainKey_;
};

// The machine's allowed sites, written as an installer leaves them and removed afterwards. The
// list is one for the prefix: tests that use it hold the ctest lock "allowed_sites".
class AllowedSitesForTest {
public:
    explicit AllowedSitesForTest(const std::vector<std::wstring>& entries) {
        std::wstring data;
        for (const std::wstring& entry : entries) data += entry + L'\0';
        data += L'\0';
        EXPECT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_MULTI_SZ, data.data(),
                                  static_cast<DWORD>(data.size() * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    ~AllowedSitesForTest() { Clear(); }
    static void Clear() { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue); }
    AllowedSitesForTest(const AllowedSitesForTest&) = delete;
    AllowedSitesForTest& operator=(const AllowedSitesForTest&) = delete;

    static constexpr wchar_t kKey[] = L"SOFTWARE\\Corvane\\Pelmora5";
    static constexpr wchar_t kValue[] = L"AllowedSites";
};

}  // namespace pelmora::testing
