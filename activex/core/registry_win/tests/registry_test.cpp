// Registry values through the wide calls, the asked-for string type, and the 64-bit view.
#include <gtest/gtest.h>

#include <functional>

#include "activex/core/registry_win/registry.h"
#include "activex/core/registry_win/tests/registry_test_key.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

using namespace pelmora;
using pelmora::testing::RegistryTestKey;
using pelmora::testing::UniqueTestName;

namespace {

// Names a section and value below testRoot without creating either, so a test that writes nothing
// sees a missing key. The section name holds Chinese characters, which sends them through every
// call that uses the fixture's path. Each test that writes sets valueType itself.
class RegistryTest : public RegistryTestKey {
protected:
    RegistryTest() : RegistryTestKey(L"PelmoraRegistryTest") {}
    void SetUp() override {
        RegistryTestKey::SetUp();
        registry.sectionKey = testRoot + L"\\Printer \u6253\u5370\u673A";
        registry.valueKey = L"OutputPath";
    }

    // What the registry itself holds: type and byte count.
    std::pair<DWORD, DWORD> Stored() const {
        DWORD type = 0, size = 0;
        // A null buffer asks for type and size only. RRF_NOEXPAND keeps a REG_EXPAND_SZ from being
        // expanded, so both describe the value as stored. The result is not checked: a failed call
        // shows up as a mismatch in the caller's comparison.
        RegGetValueW(registry.classKey, registry.sectionKey.c_str(), registry.valueKey.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size);
        return {type, size};
    }
};

// Turns the exception of SetValue into a code that can be compared, S_OK when nothing was thrown.
// `description` may be null and is left untouched on success.
HRESULT WriteCode(Registry& registry, const RegistryValue& value, std::string* description = nullptr) {
    try {
        registry.SetValue(value);
    } catch (const WinError& error) {
        if (description) *description = error.what();
        return error.code();
    }
    return S_OK;
}

// The code and description a step fails with; S_OK when it does not.
std::pair<HRESULT, std::wstring> FailureOf(const std::function<void()>& step) {
    // Catches WinError alone; other exceptions go on to gtest. The text here is the wide
    // description(), so names outside ASCII can be compared directly.
    try {
        step();
    } catch (const WinError& error) {
        return {error.code(), error.description()};
    }
    return {S_OK, L""};
}

// A key's default value as the registry holds it, or "(absent)".
std::wstring DefaultValueOf(HKEY root, const std::wstring& key) {
    wchar_t text[512];
    DWORD size = sizeof text;
    // The null name asks for the key's default value. A value of another type, or one too long for
    // the 512 characters, also answers "(absent)", so expected texts must stay shorter than that.
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"(absent)";
    return text;
}

// Removes a key the test made outside its own tree when the test ends, however it ends; usually
// the test removed it already, so the result is not checked.
struct KeyRemover {
    // The destructor deletes the tree, so a copy of this object would remove the key as soon as
    // the copy goes out of scope.
    HKEY root;
    std::wstring key;
    ~KeyRemover() { RegDeleteTreeW(root, key.c_str()); }
};

// Any failure to open counts as absent, a refused access included. No view flag is passed, so a
// 32-bit process looks in its own redirected view.
bool KeyIsThere(HKEY root, const std::wstring& key) {
    UniqueRegKey opened;
    return RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, opened.out()) == ERROR_SUCCESS;
}

}  // namespace

TEST_F(RegistryTest, TextOutsideTheAnsiCodePageIsStoredWhole) {
    const std::wstring path = L"C:\\\u6587\u6863\\\u8F93\u51FA\\page.tif";
    registry.valueType = REG_SZ;
    ASSERT_EQ(WriteCode(registry, path), S_OK);
    // The size is in bytes and includes the terminator: the path has 17 characters, so (17 + 1) *
    // 2 = 36. Characters lost on the way would change the text read back below.
    EXPECT_EQ(Stored(), std::make_pair(DWORD{REG_SZ}, static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))));
    // A second object that never had a valueType shows that reading fills it in from the registry,
    // not from the earlier write.
    Registry reader;
    reader.classKey = registry.classKey;
    reader.sectionKey = registry.sectionKey;
    reader.valueKey = registry.valueKey;
    EXPECT_EQ(std::get<std::wstring>(reader.Value()), path);
    EXPECT_EQ(reader.valueType, static_cast<DWORD>(REG_SZ));
}

TEST_F(RegistryTest, StringTypeIsTheOneAskedFor) {
    // Reading expands against this process's environment, so the variable must be set before the
    // loop; an undefined one would be left in the text as it is.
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
        // Set again in each round, because Value() replaces valueType with the type it found.
        registry.valueType = c.asked;
        ASSERT_EQ(WriteCode(registry, std::wstring(c.text)), S_OK) << c.text;
        EXPECT_EQ(Stored().first, c.stored) << c.text;
        // For REG_EXPAND_SZ the stored text keeps its reference and only the answer is expanded:
        // "%PELMORA_REG_TEST%\x" reads back as "expanded\x" while the type stays REG_EXPAND_SZ.
        // The same text under REG_SZ comes back unchanged.
        EXPECT_EQ(std::get<std::wstring>(registry.Value()), c.readBack) << c.text;
        EXPECT_EQ(registry.valueType, c.stored) << c.text;
    }
}

TEST_F(RegistryTest, MissingValueAnswersTheDefault) {
    // Neither the key nor the value exists yet and no default is set, so the answer is the empty
    // alternative, not an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(registry.Value()));
    registry.defaultValue = std::wstring(L"fallback");
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"fallback");
    registry.valueType = REG_SZ;
    // This write creates the section, so the next read fails on the value name alone and not on a
    // missing key.
    ASSERT_EQ(WriteCode(registry, std::wstring(L"x")), S_OK);
    registry.valueKey = L"Other";
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"fallback") << "the key exists, the value does not";
}

TEST_F(RegistryTest, ReadsWhatOtherProgramsStored) {
    {
        // Writes with the plain Windows calls, which accept any bytes under any type. The block
        // ends the direct handle's life before Registry reads the values.
        UniqueRegKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, registry.sectionKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, key.out(), nullptr),
                  ERROR_SUCCESS);
        const auto store = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
            return RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
        };
        // The array is 11 characters with its terminator, 22 bytes. One closing null is dropped on
        // reading, and the null in the middle stays, leaving 10 characters.
        const wchar_t withTail[] = L"begin\0junk";
        ASSERT_EQ(store(L"Tail", REG_SZ, withTail, sizeof withTail), ERROR_SUCCESS);
        // The literal's own terminator makes the second closing null that a REG_MULTI_SZ needs: a,
        // 0, b, 0, 0. Reading drops just the last of them, so 4 characters come back.
        const wchar_t multi[] = L"a\0b\0";
        ASSERT_EQ(store(L"Multi", REG_MULTI_SZ, multi, sizeof multi), ERROR_SUCCESS);
        const DWORD number = 0x01020304;
        ASSERT_EQ(store(L"Number", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
        // The same four bytes as above, 04 03 02 01 in memory, stored under the other byte order;
        // read most significant byte first they give 0x04030201.
        ASSERT_EQ(store(L"BigEndian", REG_DWORD_BIG_ENDIAN, &number, sizeof number), ERROR_SUCCESS);
        const BYTE bytes[] = {1, 0, 255};
        ASSERT_EQ(store(L"Bytes", REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
        // Stores no bytes at all, not even a terminator. It must read as an empty text and not as
        // a missing value.
        ASSERT_EQ(store(L"Empty", REG_SZ, nullptr, 0), ERROR_SUCCESS);
    }

    registry.valueKey = L"Tail";
    // The length is given because a string built from the literal alone would stop at the first
    // null.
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
    // A text does not fit REG_BINARY and is refused with the key error, whereas an unknown type in
    // the next test gives kRegistryWriteFailed.
    EXPECT_EQ(WriteCode(registry, std::wstring(L"not bytes")), kRegistryKeyFailed);
}

TEST_F(RegistryTest, UnknownTypeFailsAndWritesNothing) {
    registry.valueType = 0;
    std::string description;
    EXPECT_EQ(WriteCode(registry, std::wstring(L"x"), &description), kRegistryWriteFailed);
    EXPECT_NE(description.find("Failed to set registry value Key: '-2147483647',Section: '"), std::string::npos)
        << description;
    // No default is set, so the empty alternative here means that no value was written.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(registry.Value()));
}

TEST_F(RegistryTest, KeyThatCannotBeCreatedFailsWithItsPlace) {
    registry.classKey = HKEY_LOCAL_MACHINE;
    // The limit for a key name is 255 characters, so creation fails whatever rights the process
    // has.
    registry.sectionKey = L"SOFTWARE\\" + std::wstring(300, L'k');  // longer than a key name may be
    registry.valueType = REG_SZ;
    std::string description;
    EXPECT_EQ(WriteCode(registry, std::wstring(L"v"), &description), kRegistryKeyFailed);
    // rfind with position 0 can match at the start only, so this is a starts-with check.
    // HKEY_LOCAL_MACHINE is 0x80000002, printed signed as -2147483646.
    EXPECT_EQ(description.rfind("Failed to set registry value Key: '-2147483646',Section: 'SOFTWARE\\kkk", 0), 0u)
        << description;
}

// The flag appears only when both arguments are true. In the other three combinations the result
// is 0, which leaves the choice of view to Windows.
TEST_F(RegistryTest, ViewFlagOnlyForA32BitProcessOn64BitWindows) {
    EXPECT_EQ(RegistryViewFlag(true, true), static_cast<REGSAM>(KEY_WOW64_64KEY));
    EXPECT_EQ(RegistryViewFlag(true, false), 0u);
    EXPECT_EQ(RegistryViewFlag(false, true), 0u);
    EXPECT_EQ(RegistryViewFlag(false, false), 0u);
#ifdef _WIN64
    // A 64-bit process cannot run under WOW64, so this can be asserted in 64-bit builds only.
    EXPECT_FALSE(IsWow64());
#endif
}

TEST_F(RegistryTest, MachineSettingsLandInThe64BitView) {
    // This key lies in HKEY_LOCAL_MACHINE, outside testRoot, so the fixture's TearDown does not
    // remove it. The test needs the right to write there.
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
    // The direct calls name the view explicitly, so the check means the same in a 32-bit and a
    // 64-bit test program.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, key.out()),
              ERROR_SUCCESS);
    EXPECT_NE(RegOpenKeyExW(HKEY_LOCAL_MACHINE, section.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, key.out()),
              ERROR_SUCCESS)
        << "not in the redirected 32-bit node";
    // Windows keeps a deleted key until its last handle is closed, so the direct handle is
    // released before DeleteKey runs.
    key.reset();
    EXPECT_EQ(std::get<std::wstring>(machine.Value()), L"done");

    machine.DeleteValue();
    EXPECT_TRUE(machine.EnumerateValues().empty());
    // Both a check and the cleanup: the value went first, the emptied key goes now, and KeyExists
    // must then answer false.
    machine.DeleteKey();
    EXPECT_FALSE(machine.KeyExists());
}

TEST_F(RegistryTest, KeysAndValuesAreListed) {
    registry.valueType = REG_SZ;
    for (const wchar_t* name : {L"First", L"\u7B2C\u4E8C"}) {
        registry.valueKey = name;
        ASSERT_EQ(WriteCode(registry, std::wstring(L"v")), S_OK);
    }
    // The lists are compared in order. The two names stand in the same order by creation and by
    // character code, so this does not tell which of the two the listing follows.
    EXPECT_EQ(registry.EnumerateValues(), (std::vector<std::wstring>{L"First", L"\u7B2C\u4E8C"}));
    Registry parent;
    parent.classKey = HKEY_CURRENT_USER;
    // One level up, the fixture's section is the only sub-key, and it is listed by its bare name
    // instead of its full path.
    parent.sectionKey = testRoot;
    EXPECT_TRUE(parent.KeyExists());
    EXPECT_EQ(parent.EnumerateSections(), std::vector<std::wstring>{L"Printer \u6253\u5370\u673A"});
    parent.sectionKey = L"Software\\PelmoraNoSuchKey";
    // A missing key is an ordinary answer for KeyExists, but an error for listing its sections and
    // for deleting it.
    EXPECT_FALSE(parent.KeyExists());
    EXPECT_THROW(parent.EnumerateSections(), WinError);
    EXPECT_THROW(parent.DeleteKey(), WinError);
}

TEST_F(RegistryTest, ValueExAddressesTheValueAndReadsOrWritesItInOneCall) {
    const std::wstring section = registry.sectionKey;
    Registry one;
    // The arguments are root, section, value name, type, default and the value to write. The call
    // also leaves its address and default in the object's fields, which the next checks read.
    one.SetValueEx(HKEY_CURRENT_USER, section, L"Name", REG_SZ, std::wstring(L"fallback"), std::wstring(L"given"));
    EXPECT_EQ(one.classKey, HKEY_CURRENT_USER);
    EXPECT_EQ(one.sectionKey, section);
    EXPECT_EQ(one.valueKey, L"Name");
    EXPECT_EQ(std::get<std::wstring>(one.defaultValue), L"fallback");

    Registry reader;
    // Type 0 is accepted for a read, because the type found in the registry replaces it.
    EXPECT_EQ(std::get<std::wstring>(reader.ValueEx(HKEY_CURRENT_USER, section, L"Name", 0, RegistryValue())),
              L"given");
    EXPECT_EQ(reader.valueType, static_cast<DWORD>(REG_SZ)) << "the read sets the stored type";
    EXPECT_EQ(std::get<std::wstring>(
                  reader.ValueEx(HKEY_CURRENT_USER, section, L"Missing", REG_SZ, std::wstring(L"not there"))),
              L"not there");

    // An empty text written as plain text writes the default instead; other types write what they are given.
    struct Case {
        DWORD type;
        RegistryValue written;
        RegistryValue stored;
    };
    // Under REG_SZ both an empty text and an unset value give way to "fallback". REG_EXPAND_SZ
    // keeps the empty text, and a REG_DWORD of 0 is a real number, not an absent one.
    const Case cases[] = {
        {REG_SZ, std::wstring(), std::wstring(L"fallback")},
        {REG_SZ, RegistryValue(), std::wstring(L"fallback")},
        {REG_EXPAND_SZ, std::wstring(), std::wstring()},
        {REG_DWORD, uint32_t{0}, uint32_t{0}},
    };
    for (const Case& c : cases) {
        one.SetValueEx(HKEY_CURRENT_USER, section, L"Name", c.type, std::wstring(L"fallback"), c.written);
        // The variants are compared whole, so both the alternative held and its content must
        // match. Each round overwrites the same value, possibly with a new type.
        EXPECT_EQ(reader.ValueEx(HKEY_CURRENT_USER, section, L"Name", 0, RegistryValue()), c.stored) << c.type;
    }

    // Type 0 does for reading but not for writing: the call fails with the same code as SetValue
    // does for an unknown type.
    EXPECT_EQ(
        FailureOf([&] { one.SetValueEx(HKEY_CURRENT_USER, section, L"Name", 0, RegistryValue(), uint32_t{1}); }).first,
        kRegistryWriteFailed);
}

TEST_F(RegistryTest, ComputerNamedGoesThroughTheRemoteRegistryCall) {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    // The length counts characters, including room for the terminator.
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(name, &length));
    // Remote registries offer the machine's keys (not a current user's): the test's own key there.
    const std::wstring section = L"SOFTWARE\\PelmoraRemoteTest-" + UniqueTestName();
    Registry remote;
    remote.SetMachine(name);
    // SetMachine was given the bare name; Machine() answers it with the two leading backslashes.
    EXPECT_EQ(remote.Machine(), L"\\\\" + std::wstring(name));
    remote.classKey = HKEY_LOCAL_MACHINE;
    remote.sectionKey = section;
    remote.valueKey = L"Status";
    remote.valueType = REG_SZ;
    // Made before the first write, so the key goes away even when the assertion below ends the
    // test early.
    const KeyRemover remover{HKEY_LOCAL_MACHINE, section};
    ASSERT_EQ(WriteCode(remote, std::wstring(L"done")), S_OK);
    // This object has no machine set, so it reads the same key by the local path and proves where
    // the remote write landed.
    Registry local;
    local.classKey = HKEY_LOCAL_MACHINE;
    local.sectionKey = section;
    local.valueKey = L"Status";
    EXPECT_EQ(std::get<std::wstring>(local.Value()), L"done") << "this computer's registry, reached by its name";
    EXPECT_EQ(std::get<std::wstring>(remote.Value()), L"done");
    EXPECT_EQ(remote.EnumerateValues(), std::vector<std::wstring>{L"Status"});
    remote.DeleteValue();
    remote.DeleteKey();
    EXPECT_FALSE(local.KeyExists());

    remote.SetMachine(L"");
    EXPECT_EQ(remote.Machine(), L"");
}

TEST_F(RegistryTest, ComputerThatCannotBeReachedFailsEveryMemberWithItsName) {
    Registry remote;
    remote.SetMachine(L"pelmora-no-such-computer");
    remote.classKey = HKEY_LOCAL_MACHINE;
    remote.sectionKey = L"SOFTWARE\\PelmoraRemoteTest-" + UniqueTestName();
    remote.valueKey = L"Status";
    remote.valueType = REG_SZ;
    // With a default at hand, Value could hide the failed connection by answering "fallback"; the
    // loop below requires an error instead.
    remote.defaultValue = std::wstring(L"fallback");
    ExeAssociation association;
    association.exePath = L"C:\\viewer.exe";
    association.className = L"PelmoraRemoteTest.Page";
    association.association = L"pelmora-remote-test";
    // Each member is wrapped as a step without arguments, so one loop can hold them all to the
    // same code and text. A new member that touches the registry belongs in this list.
    const std::pair<const char*, std::function<void()>> members[] = {
        {"Value", [&] { remote.Value(); }},
        {"SetValue", [&] { remote.SetValue(std::wstring(L"v")); }},
        {"KeyExists", [&] { remote.KeyExists(); }},
        {"CreateKey", [&] { remote.CreateKey(); }},
        {"DeleteKey", [&] { remote.DeleteKey(); }},
        {"DeleteValue", [&] { remote.DeleteValue(); }},
        {"EnumerateValues", [&] { remote.EnumerateValues(); }},
        {"EnumerateSections", [&] { remote.EnumerateSections(); }},
        {"CreateEXEAssociation", [&] { remote.CreateEXEAssociation(association); }},
    };
    for (const auto& [member, step] : members) {
        const auto [code, description] = FailureOf(step);
        EXPECT_EQ(code, kRegistryKeyFailed) << member;
        // The code alone would not be enough, since refused association input gives
        // kRegistryKeyFailed too. The machine name in the text ties the failure to the connection.
        EXPECT_NE(description.find(L"'\\\\pelmora-no-such-computer'"), std::wstring::npos) << member;
    }
    EXPECT_FALSE(KeyIsThere(HKEY_LOCAL_MACHINE, remote.sectionKey)) << "nothing went to the local registry";
}

// File types registered under the test's own keys: two classes roots standing for the system's and
// the machine's, so that nothing is registered in the prefix whatever happens.
class FileTypeTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Each entry pairs a root with a path prefix. The prefix ends in a backslash because the
        // class or extension key follows it directly.
        registry.classesRoots = {{HKEY_CURRENT_USER, classes + L"\\"}, {HKEY_CURRENT_USER, machineClasses + L"\\"}};
        viewer.exePath = L"C:\\Program Files\\Pelmora\\viewer.exe";
        viewer.className = L"PelmoraTest.Page";
        viewer.classDescription = L"Pelmora \u9875\u9762";
        // The extension is given without its dot; the key written for it is ".pmp".
        viewer.association = L"pmp";
    }
    std::vector<std::wstring> Roots() const { return {classes, machineClasses}; }

    // Both paths are built from testRoot, which the base class has already initialised by then.
    // They lie below it, so the fixture's TearDown removes them.
    const std::wstring classes = testRoot + L"\\Classes";
    const std::wstring machineClasses = testRoot + L"\\Machine\\SOFTWARE\\Classes";
    ExeAssociation viewer;
};

TEST_F(FileTypeTest, FileTypeIsWrittenUnderEveryClassesRoot) {
    viewer.supportPrint = true;
    viewer.defaultIconIndex = 2;
    registry.CreateEXEAssociation(viewer);
    for (const std::wstring& root : Roots()) {
        SCOPED_TRACE(root);
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\.pmp"), L"PelmoraTest.Page");
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page"), L"Pelmora \u9875\u9762");
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page\\shell\\open"), L"&Open");
        // Program path and "%1" are quoted separately, because either may hold spaces. The print
        // command has /p between the two.
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page\\shell\\open\\command"),
                  L"\"C:\\Program Files\\Pelmora\\viewer.exe\" \"%1\"");
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page\\shell\\print\\command"),
                  L"\"C:\\Program Files\\Pelmora\\viewer.exe\" /p \"%1\"");
        EXPECT_FALSE(KeyIsThere(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page\\shell\\new"));
        // The icon value is the path, a comma and the index, here 2, without quotes even though
        // the path has spaces.
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, root + L"\\PelmoraTest.Page\\DefaultIcon"),
                  L"C:\\Program Files\\Pelmora\\viewer.exe,2");
    }
    // The class must not show up in the system's own classes, which shows that classesRoots
    // replaced the usual places.
    EXPECT_FALSE(KeyIsThere(HKEY_CLASSES_ROOT, L"PelmoraTest.Page"));
}

TEST_F(FileTypeTest, InputReachingOtherKeysIsRefusedBeforeAnythingIsWritten) {
    // Put between quotes, the first path would yield "C:\viewer.exe" /x "C:\other.exe", a program
    // with arguments of its own. The other two hold a backslash, which would move the write into a
    // different key.
    const std::pair<const char*, std::function<void(ExeAssociation&)>> cases[] = {
        {"program path ending its quotes",
         [](ExeAssociation& a) { a.exePath = L"C:\\viewer.exe\" /x \"C:\\other.exe"; }},
        {"class name reaching another class", [](ExeAssociation& a) { a.className = L"txtfile\\shell\\open"; }},
        {"extension holding a sub-key", [](ExeAssociation& a) { a.association = L"pmp\\ShellNew"; }},
    };
    for (const auto& [what, spoil] : cases) {
        // Each case spoils its own copy, so just one field is wrong at a time.
        ExeAssociation association = viewer;
        spoil(association);
        EXPECT_EQ(FailureOf([&] { registry.CreateEXEAssociation(association); }).first, kRegistryKeyFailed) << what;
        // Not even the classes root may exist afterwards, so the input has to be checked before
        // the first key is created.
        EXPECT_FALSE(KeyIsThere(HKEY_CURRENT_USER, classes)) << what;
        EXPECT_FALSE(KeyIsThere(HKEY_CURRENT_USER, machineClasses)) << what;
    }
}

TEST_F(FileTypeTest, AdditionalVerbsGoToARegisteredClassFromWholeTriples) {
    // A flat list read in threes: verb, menu caption, command. These six entries make two verbs.
    const std::vector<std::wstring> verbs{L"edit", L"&Edit", L"notepad.exe \"%1\"",
                                          L"view", L"&View", L"viewer.exe %1"};
    const auto [missingCode, missingText] =
        FailureOf([&] { registry.CreateAdditionalEXEAssociations(L"PelmoraTest.Page", verbs); });
    EXPECT_EQ(missingCode, kAssociationClassMissing);
    EXPECT_EQ(missingText, L"Error - attempt to create additional associations before class defined.");
    EXPECT_FALSE(KeyIsThere(HKEY_CURRENT_USER, classes));

    registry.CreateEXEAssociation(viewer);
    const auto [listCode, listText] = FailureOf([&] {
        // Two entries are no whole triple, so the list is refused although the class now exists.
        registry.CreateAdditionalEXEAssociations(L"PelmoraTest.Page", {L"edit", L"&Edit"});
    });
    EXPECT_EQ(listCode, kAssociationListInvalid);
    EXPECT_EQ(listText, kAdditionalVerbListText);
    EXPECT_EQ(FailureOf([&] {
                  // The caption becomes the default value of the verb's key, so a verb
                  // "open\command" would replace the open command with "x". The check below shows
                  // the command unchanged.
                  registry.CreateAdditionalEXEAssociations(L"PelmoraTest.Page", {L"open\\command", L"x", L"calc.exe"});
              }).first,
              kAssociationListInvalid);
    EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, classes + L"\\PelmoraTest.Page\\shell\\open\\command"),
              L"\"C:\\Program Files\\Pelmora\\viewer.exe\" \"%1\"");

    registry.CreateAdditionalEXEAssociations(L"PelmoraTest.Page", verbs);
    for (const std::wstring& root : Roots()) {
        SCOPED_TRACE(root);
        const std::wstring shell = root + L"\\PelmoraTest.Page\\shell\\";
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, shell + L"edit"), L"&Edit");
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, shell + L"edit\\command"), L"notepad.exe \"%1\"");
        EXPECT_EQ(DefaultValueOf(HKEY_CURRENT_USER, shell + L"view\\command"), L"viewer.exe %1");
    }

    // A class registered under one root only is not defined for the other.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, machineClasses.c_str()), ERROR_SUCCESS);
    // The first root still has the class and only the second lacks it. As "play" must not appear
    // under the first either, every root is checked before anything is written.
    EXPECT_EQ(FailureOf([&] {
                  registry.CreateAdditionalEXEAssociations(L"PelmoraTest.Page", {L"play", L"&Play", L"player.exe"});
              }).first,
              kAssociationClassMissing);
    EXPECT_FALSE(KeyIsThere(HKEY_CURRENT_USER, classes + L"\\PelmoraTest.Page\\shell\\play"));
}
