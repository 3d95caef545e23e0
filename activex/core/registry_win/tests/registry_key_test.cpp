// Keys made with CreateKey and values deleted with DeleteValue, and the errors of both: 26001 with
// the texts that name the key (and the value).
#include <gtest/gtest.h>

#include "activex/core/registry_win/registry.h"
#include "activex/core/registry_win/tests/registry_test_key.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

using namespace pelmora;
using pelmora::testing::RegistryTestKey;

namespace {

// Starts each test with a section three levels below a root that does not exist, one level with a
// non-ASCII name, so a key can only be made there if the missing parents are made too.
class RegistryKeyAndValueTest : public RegistryTestKey {
protected:
    RegistryKeyAndValueTest() : RegistryTestKey(L"PelmoraRegistryKeyAndValueTest") {}
    void SetUp() override {
        // The base SetUp clears what an earlier run left under testRoot and sets classKey; nothing
        // creates sectionKey here.
        RegistryTestKey::SetUp();
        registry.sectionKey = testRoot + L"\\Deeper \u952E\\Deepest";
    }

    // Asks Windows directly instead of going through Registry, so the answer does not depend on
    // the code under test. Any failure to open counts as absent.
    bool Exists(const std::wstring& path) const {
        UniqueRegKey key;
        return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.out()) == ERROR_SUCCESS;
    }
};

// The code and description of the WinError that `body` throws; S_OK and "" when it throws none.
template <typename Body>
std::pair<HRESULT, std::string> Failure(Body body) {
    // Only WinError is turned into a result. Any other exception leaves the helper and fails the
    // test in gtest.
    try {
        body();
    } catch (const WinError& error) {
        return {error.code(), error.what()};
    }
    return {S_OK, ""};
}

}  // namespace

TEST_F(RegistryKeyAndValueTest, CreateKeyMakesTheWholePathAndOpensOneThatExists) {
    // Without this check a leftover root would let the test pass although CreateKey made only the
    // last level.
    ASSERT_FALSE(Exists(testRoot));
    EXPECT_EQ(Failure([&] { registry.CreateKey(); }).first, S_OK);
    EXPECT_TRUE(Exists(registry.sectionKey));
    EXPECT_TRUE(registry.KeyExists());
    EXPECT_TRUE(registry.EnumerateValues().empty());  // a key, nothing in it

    // Made again: the key that is there is opened and left as it was.
    registry.valueKey = L"Kept";
    registry.valueType = REG_SZ;
    registry.SetValue(std::wstring(L"value"));
    EXPECT_EQ(Failure([&] { registry.CreateKey(); }).first, S_OK);
    EXPECT_EQ(std::get<std::wstring>(registry.Value()), L"value");
}

TEST_F(RegistryKeyAndValueTest, CreateKeyThatCannotBeMadeFailsWith26001AndThePath) {
    struct Case {
        const char* what;
        HKEY root;
        std::wstring path;
    } const cases[] = {
        {"a name longer than a key name may be", HKEY_CURRENT_USER, testRoot + L"\\" + std::wstring(300, L'k')},
        {"a root that is no key", reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345678)), L"Software\\Any"},
    };
    // The two cases fail for different reasons: 300 characters exceed the 255 that Windows allows
    // in a key name, and the second root is neither a predefined key nor an opened handle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry.classKey = c.root;
        registry.sectionKey = c.path;
        const auto [code, description] = Failure([&] { registry.CreateKey(); });
        EXPECT_EQ(code, kRegistryKeyFailed);
        // Pins the number itself: 26001 is 0x6591, so the code is 0x800A6591.
        EXPECT_EQ(code, static_cast<HRESULT>(0x800A0000 + 26001));
        EXPECT_EQ(description, "Failed to create registry Key: '" + WideToUtf8(c.path));
    }
}

TEST_F(RegistryKeyAndValueTest, DeleteValueRemovesTheValueAndNamesWhatItCouldNotDelete) {
    registry.valueType = REG_SZ;
    // Two values are stored so that deleting one can be seen to leave the other.
    for (const wchar_t* name : {L"First", L"Second"}) {
        registry.valueKey = name;
        registry.SetValue(std::wstring(L"v"));
    }
    registry.valueKey = L"First";
    EXPECT_EQ(Failure([&] { registry.DeleteValue(); }).first, S_OK);
    EXPECT_EQ(registry.EnumerateValues(), std::vector<std::wstring>{L"Second"});

    // HKEY_CURRENT_USER is 0x80000001, which the messages print as a signed 32-bit number:
    // -2147483647.
    const std::string place = "'-2147483647',Section: '" + WideToUtf8(registry.sectionKey);
    struct Case {
        const char* what;
        std::wstring section;
        std::wstring value;
        std::string description;
    } const cases[] = {
        {"the value deleted already", registry.sectionKey, L"First",
         "Failed to delete registry Key: " + place + "',Key: 'First"},
        {"no such value", registry.sectionKey, L"\u6CA1\u6709",
         "Failed to delete registry Key: " + place + "',Key: '\u6CA1\u6709"},
        {"no such key", registry.sectionKey + L"\\Missing", L"Second",
         "Failed to open key '-2147483647',Section: '" + WideToUtf8(registry.sectionKey) +
             "\\Missing' for delete access"},
    };
    // In the first two cases the key opens and the value is missing; in the third the key itself
    // cannot be opened, which has its own text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each case leaves `registry` on the original section, which the checks
        // after the loop still read.
        Registry deleter;
        deleter.classKey = HKEY_CURRENT_USER;
        deleter.sectionKey = c.section;
        deleter.valueKey = c.value;
        const auto [code, description] = Failure([&] { deleter.DeleteValue(); });
        EXPECT_EQ(code, kRegistryKeyFailed);
        EXPECT_EQ(description, c.description);
    }
    EXPECT_EQ(registry.EnumerateValues(), std::vector<std::wstring>{L"Second"});  // nothing else went
    EXPECT_FALSE(Exists(registry.sectionKey + L"\\Missing"));                     // nor was anything made
}
