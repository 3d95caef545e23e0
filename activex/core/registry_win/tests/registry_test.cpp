// Registry values through the wide calls, the asked-for string type, and the 64-bit view.
#include <gtest/gtest.h>

#include "activex/core/registry_win/registry.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "tests/support/unique_name.h"

using namespace pelmora;
using pelmora::testing::UniqueTestName;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The test's key may well be absent: the results of these deletions are not checked.
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, testRoot.c_str());
        registry.classKey = HKEY_CURRENT_USER;
        registry.sectionKey = testRoot + L"\\Printer \u6253\u5370\u673A";
        registry.valueKey = L"OutputPath";
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, testRoot.c_str()); }

    // What the registry itself holds: type and byte count.
    std::pair<DWORD, DWORD> Stored() const {
        DWORD type = 0, size = 0;
        RegGetValueW(registry.classKey, registry.sectionKey.c_str(), registry.valueKey.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size);
        return {type, size};
    }

    // The key of this test alone: the prefix's registry is shared by the tests running beside it.
    const std::wstring testRoot = L"Software\\PelmoraRegistryTest\\" + UniqueTestName();
    Registry registry;
};

HRESULT WriteCode(Registry& registry, const RegistryValue& value, std::string* description = nullptr) {
    try {
        registry.SetValue(value);
    } catch (const WinError& error) {
        if (description) *description = error.what();
        return error.code();
    }
    return S_OK;
}

}  // namespace

TEST_F(RegistryTest, TextOutsideTheAnsiCodePageIsStoredWhole) {
    const std::wstring path = L"C:\\\u6587\u6863\\\u8F93\u51FA\\page.tif";
    registry.valueType = REG_SZ;
    ASSERT_EQ(WriteCode(registry, path), S_OK);
    EXPECT_EQ(Stored(), std::make_pair(DWORD{REG_SZ}, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))));
    Registry reader;
    reader.classKey = registry.classKey;
    reader.sectionKey = registry.sectionKey;
    reader.valueKey = registry.valueKey;
    EXPECT_EQ(std::get<std::wstring>(reader.Value()), path);
    EXPECT_EQ(reader.valueType, static_cast<DWORD>(REG_SZ));
}

TEST_F(RegistryTest, StringTypeIsTheOneAskedFor) {
    SetEnvironmentVariableW(L"PELMORA_REG_TEST", L"expanded");
    struct Case {
        DWORD asked;
        const wchar_t* text;
        DWORD stored;
        const wchar_t* readBack;
    };
    const Case cases[] = {
        {REG_SZ, L"100%", REG_SZ, L"100%"},
        {REG_SZ, L"%%", REG_SZ, L"%%"},
        {REG_SZ, L"%PELMORA_REG_TEST%\\x", REG_SZ, L"%PELMORA_REG_TEST%\\x"},  // plain text stays plain
        {REG_SZ, L"50% of 80%", REG_SZ, L"50% of 80%"},
        {REG_EXPAND_SZ, L"%PELMORA_REG_TEST%\\x", REG_EXPAND_SZ, L"expanded\\x"},
        {REG_EXPAND_SZ, L"no reference", REG_EXPAND_SZ, L"no reference"},
    };
    for (const Case& c : cases) {
        registry.valueType = c.asked;
        ASSERT_EQ(WriteCode(registry, std::wstring(c.text)), S_OK) << c.text;
        EXPECT_EQ(Stored().first, c.stored) << c.text;
        EXPECT_EQ(std::get<std::wstring>(registry.Value()), c.readBack) << c.text;
        EXPECT_EQ(registry.valueType, c.stored) << c.text;
    }
}

TEST_F(RegistryTest, MissingValueAnswersTheDefault) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(registry.Value()));
    registry.defaultValue = std::wstring(L"fallback");
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"fallback");
    registry.valueType = REG_SZ;
    ASSERT_EQ(WriteCode(registry, std::wstring(L"x")), S_OK);
    registry.valueKey = L"Other";
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"fallback") << "the key exists, the value does not";
}

TEST_F(RegistryTest, ReadsWhatOtherProgramsStored) {
    {
        UniqueRegKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, registry.sectionKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, key.out(), nullptr),
                  ERROR_SUCCESS);
        const auto store = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
            return RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
        };
        const wchar_t withTail[] = L"begin\0junk";
        ASSERT_EQ(store(L"Tail", REG_SZ, withTail, sizeof withTail), ERROR_SUCCESS);
        const wchar_t multi[] = L"a\0b\0";
        ASSERT_EQ(store(L"Multi", REG_MULTI_SZ, multi, sizeof multi), ERROR_SUCCESS);
        const DWORD number = 0x01020304;
        ASSERT_EQ(store(L"Number", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
        ASSERT_EQ(store(L"BigEndian", REG_DWORD_BIG_ENDIAN, &number, sizeof number), ERROR_SUCCESS);
        const BYTE bytes[] = {1, 0, 255};
        ASSERT_EQ(store(L"Bytes", REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
        ASSERT_EQ(store(L"Empty", REG_SZ, nullptr, 0), ERROR_SUCCESS);
    }

    registry.valueKey = L"Tail";
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), std::wstring(L"begin\0junk", 10));
    registry.valueKey = L"Multi";
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), std::wstring(L"a\0b\0", 4));
    EXPECT_EQ(registry.valueType, static_cast<DWORD>(REG_MULTI_SZ));
    registry.valueKey = L"Number";
    EXPECT_EQ(std::get<uint32_t>(registry.Value()), 0x01020304u);
    EXPECT_EQ(registry.valueType, static_cast<DWORD>(REG_DWORD));
    registry.valueKey = L"BigEndian";
    EXPECT_EQ(std::get<uint32_t>(registry.Value()), 0x04030201u);
    registry.valueKey = L"Bytes";
    EXPECT_EQ(std::get<std::vector<uint8_t>>(registry.Value()), (std::vector<uint8_t>{1, 0, 255}));
    registry.valueKey = L"Empty";
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"");
}

TEST_F(RegistryTest, OtherTypesAreWrittenAsTheyAsk) {
    registry.valueType = REG_DWORD;
    ASSERT_EQ(WriteCode(registry, uint32_t{7}), S_OK);
    EXPECT_EQ(std::get<uint32_t>(registry.Value()), 7u);
    registry.valueType = REG_BINARY;
    ASSERT_EQ(WriteCode(registry, std::vector<uint8_t>{9, 8}), S_OK);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(registry.Value()), (std::vector<uint8_t>{9, 8}));
    EXPECT_EQ(WriteCode(registry, std::wstring(L"not bytes")), kRegistryKeyFailed);
}

TEST_F(RegistryTest, UnknownTypeFailsAndWritesNothing) {
    registry.valueType = 0;
    std::string description;
    EXPECT_EQ(WriteCode(registry, std::wstring(L"x"), &description), kRegistryWriteFailed);
    EXPECT_NE(description.find("Failed to set registry value Key: '-2147483647',Section: '"), std::string::npos)
        << description;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(registry.Value()));
}

TEST_F(RegistryTest, KeyThatCannotBeCreatedFailsWithItsPlace) {
    registry.classKey = HKEY_LOCAL_MACHINE;
    registry.sectionKey = L"SOFTWARE\\" + std::wstring(300, L'k');  // longer than a key name may be
    registry.valueType = REG_SZ;
    std::string description;
    EXPECT_EQ(WriteCode(registry, std::wstring(L"v"), &description), kRegistryKeyFailed);
    EXPECT_EQ(description.rfind("Failed to set registry value Key: '-2147483646',Section: 'SOFTWARE\\kkk", 0), 0u)
        << description;
}

TEST_F(RegistryTest, ViewFlagOnlyForA32BitProcessOn64BitWindows) {
    EXPECT_EQ(RegistryViewFlag(true, true), static_cast<REGSAM>(KEY_WOW64_64KEY));
    EXPECT_EQ(RegistryViewFlag(true, false), 0u);
    EXPECT_EQ(RegistryViewFlag(false, true), 0u);
    EXPECT_EQ(RegistryViewFlag(false, false), 0u);
#ifdef _WIN64
    EXPECT_FALSE(IsWow64());
#endif
}

TEST_F(RegistryTest, MachineSettingsLandInThe64BitView) {
    const std::wstring section = L"SOFTWARE\\PelmoraViewTest-" + UniqueTestName();
    // Nothing of an earlier run may stay; usually there is nothing to delete, so no result is checked.
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), KEY_WOW64_64KEY, 0);
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), KEY_WOW64_32KEY, 0);
    Registry machine;
    machine.SetAccess64bit(true);
    machine.classKey = HKEY_LOCAL_MACHINE;
    machine.sectionKey = section;
    machine.valueType = REG_SZ;
    machine.valueKey = L"Status";
    ASSERT_EQ(WriteCode(machine, std::wstring(L"done")), S_OK);

    UniqueRegKey key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.out()),
              ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, key.out()),
              ERROR_SUCCESS)
        << "not in the redirected 32-bit node";
    key.reset();
    EXPECT_EQ(std::get<std::wstring>(machine.Value()), L"done");

    machine.DeleteValue();
    EXPECT_TRUE(machine.EnumerateValues().empty());
    machine.DeleteKey();
    EXPECT_FALSE(machine.KeyExists());
}

TEST_F(RegistryTest, KeysAndValuesAreListed) {
    registry.valueType = REG_SZ;
    for (const wchar_t* name : {L"First", L"\u7B2C\u4E8C"}) {
        registry.valueKey = name;
        ASSERT_EQ(WriteCode(registry, std::wstring(L"v")), S_OK);
    }
    EXPECT_EQ(registry.EnumerateValues(), (std::vector<std::wstring>{L"First", L"\u7B2C\u4E8C"}));
    Registry parent;
    parent.classKey = HKEY_CURRENT_USER;
    parent.sectionKey = testRoot;
    EXPECT_TRUE(parent.KeyExists());
    EXPECT_EQ(parent.EnumerateSections(), std::vector<std::wstring>{L"Printer \u6253\u5370\u673A"});
    parent.sectionKey = L"Software\\PelmoraNoSuchKey";
    EXPECT_FALSE(parent.KeyExists());
    EXPECT_THROW(parent.EnumerateSections(), WinError);
    EXPECT_THROW(parent.DeleteKey(), WinError);
}
