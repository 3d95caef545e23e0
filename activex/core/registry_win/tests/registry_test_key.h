#pragma once
// A registry test's own key under HKEY_CURRENT_USER, empty when the test starts and gone when it
// ends: the prefix's registry is shared by the tests running beside it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "activex/core/registry_win/registry.h"
#include "tests/support/unique_name.h"

namespace pelmora::testing {

class RegistryTestKey : public ::testing::Test {
protected:
    // `suite` names the folder of the test program's keys; the key's name is the test's own.
    explicit RegistryTestKey(const std::wstring& suite) : testRoot(L"Software\\" + suite + L"\\" + UniqueTestName()) {}

    // The test's key may well be absent: the results of these deletions are not checked.
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, testRoot.c_str());
        registry.classKey = HKEY_CURRENT_USER;
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, testRoot.c_str()); }

    const std::wstring testRoot;
    Registry registry;
};

}  // namespace pelmora::testing
