// RegistryKey against the registry of the Wine prefix, in both builds.
#include <gtest/gtest.h>

#include <string>

#include "common/win/owners.h"
#include "drv/registry_key_win/registry_key.h"

namespace pelmora {
namespace {

// Gives each test an empty key of its own under HKEY_CURRENT_USER. Tests write through one object,
// close it, then read through a fresh one, so a result comes from the registry and not from object
// state. The fixture's direct calls pass no view flag while RegistryKey adds KEY_WOW64_64KEY; both
// reach the same key because this branch of the user hive is not split by view.
class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests, and runs going on at the same time, out of each
        // other's keys.
        const std::string name =
            std::string("Software\\PelmoraTests\\") + info->name() + "_" + std::to_string(GetCurrentProcessId());
        subkeyA_ = name;
        // Widening char by char is enough only because the name is pure ASCII.
        subkey_.assign(name.begin(), name.end());
        // Process ids recur, so a run that ended before TearDown may have left values under this
        // very name.
        RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str());
        RegistryKey key;
        // Open never creates a key, so it has to exist before a test body starts; a failure here
        // keeps the body from running.
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, subkey_.c_str()));
        EXPECT_EQ(key.Close(), ERROR_SUCCESS);
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str()); }

    // Stores raw bytes as another writer might: any type, any length, terminator or not.
    void WriteRaw(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        HKEY opened = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_SET_VALUE, &opened), ERROR_SUCCESS);
        // Owned before the next ASSERT, which leaves the function at once when it fails.
        const UniqueRegKey key(opened);
        ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    }
    // Asks for the size only, through the wide API, so a text written by the narrow class also
    // counts two bytes per unit.
    DWORD StoredBytes(const wchar_t* name) {
        DWORD bytes = 0;
        RegGetValueW(HKEY_CURRENT_USER, subkey_.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, &bytes);
        return bytes;
    }
    std::wstring Read(const wchar_t* name) {
        RegistryKey key;
        // The old content proves that GetString clears its destination. Its result is not looked
        // at, so "" stands for a stored empty text as well as for a failed read.
        std::wstring text = L"stale";
        EXPECT_TRUE(key.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_QUERY_VALUE));
        key.GetString(name, text);
        key.Close();
        return text;
    }
    std::string ReadA(const char* name) {
        RegistryKeyA key;
        std::string text = "stale";
        EXPECT_TRUE(key.Open(HKEY_CURRENT_USER, subkeyA_.c_str(), KEY_QUERY_VALUE));
        key.GetString(name, text);
        key.Close();
        return text;
    }

    // The same path twice, for the wide and the narrow calls.
    std::wstring subkey_;
    std::string subkeyA_;
};

TEST_F(RegistryKeyTest, WritesTextsWithTheirTerminatorAndReadsThemBack) {
    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_SET_VALUE));
    EXPECT_TRUE(key.SetString(L"file_format", L"png"));
    EXPECT_TRUE(key.SetString(L"empty", L""));
    EXPECT_TRUE(key.SetBool(L"yes", true));
    EXPECT_TRUE(key.SetBool(L"no", false));
    key.Close();
    EXPECT_EQ(StoredBytes(L"file_format"), 8u);  // 2 x (3 + 1)
    EXPECT_EQ(StoredBytes(L"empty"), 2u);        // a lone terminator
    EXPECT_EQ(Read(L"file_format"), L"png");
    EXPECT_EQ(Read(L"empty"), L"");
    EXPECT_EQ(Read(L"yes"), L"true");
    EXPECT_EQ(Read(L"no"), L"false");
    EXPECT_EQ(ReadA("file_format"), "png");
    EXPECT_EQ(ReadA("empty"), "");

    RegistryKeyA narrow;
    ASSERT_TRUE(narrow.Open(HKEY_CURRENT_USER, subkeyA_.c_str(), KEY_SET_VALUE));
    EXPECT_TRUE(narrow.SetString("progressflag", "begin"));
    EXPECT_TRUE(narrow.SetString("blank", ""));
    narrow.Close();
    // SetString hands over 5 + 1 = 6 bytes, but the registry keeps texts as UTF-16: 6 x 2 = 12.
    EXPECT_EQ(StoredBytes(L"progressflag"), 12u);
    EXPECT_EQ(Read(L"progressflag"), L"begin");
    EXPECT_EQ(StoredBytes(L"blank"), 2u);
    EXPECT_EQ(Read(L"blank"), L"");
}

TEST_F(RegistryKeyTest, ReadsUpTo259UnitsAndNothingLonger) {
    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_SET_VALUE));
    // With its terminator this is 260 units, exactly the buffer. The next one needs 261, so the
    // query itself fails for lack of room.
    key.SetString(L"v259", std::wstring(259, L'a'));
    key.SetString(L"v260", std::wstring(260, L'b'));
    key.SetString(L"v400", std::wstring(400, L'c'));
    key.Close();
    // 260 units without a terminator fill the buffer exactly.
    const std::wstring raw260(260, L'd');
    // Here the query succeeds, 520 bytes into 520, and it is the length check after the scan that
    // refuses the text.
    WriteRaw(L"raw260", REG_SZ, raw260.data(), 520);
    EXPECT_EQ(Read(L"v259"), std::wstring(259, L'a'));
    EXPECT_EQ(Read(L"v260"), L"");
    EXPECT_EQ(Read(L"v400"), L"");
    EXPECT_EQ(Read(L"raw260"), L"");
    EXPECT_EQ(ReadA("v259"), std::string(259, 'a'));
    EXPECT_EQ(ReadA("v260"), "");
    EXPECT_EQ(ReadA("raw260"), "");
}

TEST_F(RegistryKeyTest, ValueWithoutTerminatorReadsAsItsExactText) {
    WriteRaw(L"bare", REG_SZ, L"abc", 6);
    WriteRaw(L"odd", REG_SZ, L"xy", 5);         // an odd byte count: the half unit is dropped
    WriteRaw(L"inner", REG_SZ, L"ab\0cd", 10);  // cut at the first NUL
    WriteRaw(L"nodata", REG_SZ, nullptr, 0);
    WriteRaw(L"expand", REG_EXPAND_SZ, L"%TEMP%\\x", 18);  // other string types read like REG_SZ
    const std::wstring bare259(259, L'e');
    // 518 bytes are 259 units: the scan stops at the end of the data, one short of the full
    // buffer, so the text is accepted.
    WriteRaw(L"bare259", REG_SZ, bare259.data(), 518);
    EXPECT_EQ(Read(L"bare"), L"abc");
    EXPECT_EQ(Read(L"odd"), L"xy");
    EXPECT_EQ(Read(L"inner"), L"ab");
    EXPECT_EQ(Read(L"nodata"), L"");
    EXPECT_EQ(Read(L"expand"), L"%TEMP%\\x");
    EXPECT_EQ(Read(L"bare259"), bare259);
    EXPECT_EQ(ReadA("bare"), "abc");
    EXPECT_EQ(ReadA("nodata"), "");
}

TEST_F(RegistryKeyTest, GetBoolComparesTheFirstFourCharacters) {
    // Only the prefix counts, so trailing characters do no harm, but a leading space, another mix
    // of cases or a text of three characters gives false.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"true", true},  {L"TRUE", true}, {L"True", true},   {L"TRUE ", true}, {L"truex", true}, {L" true", false},
        {L"tRUE", false}, {L"tru", false}, {L"false", false}, {L"", false},     {L"1", false}};
    RegistryKey key;
    ASSERT_TRUE(key.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_SET_VALUE));
    // The index names the value, b0 to b10, and both readers below rebuild the same names from it.
    for (size_t i = 0; i < std::size(cases); ++i) key.SetString((L"b" + std::to_wstring(i)).c_str(), cases[i].first);
    key.Close();
    RegistryKey reader;
    RegistryKeyA narrow;
    ASSERT_TRUE(reader.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_QUERY_VALUE));
    ASSERT_TRUE(narrow.Open(HKEY_CURRENT_USER, subkeyA_.c_str(), KEY_QUERY_VALUE));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(reader.GetBool((L"b" + std::to_wstring(i)).c_str()), cases[i].second) << i;
        EXPECT_EQ(narrow.GetBool(("b" + std::to_string(i)).c_str()), cases[i].second) << i;
    }
    // A missing value gives the same answer as a stored "false".
    EXPECT_FALSE(reader.GetBool(L"missing"));
    reader.Close();
    narrow.Close();
}

TEST_F(RegistryKeyTest, MissingKeyReadsEmptyAndRefusesWrites) {
    RegistryKey key;
    // The failed open leaves the object without a handle, so the reads and the write below return
    // false before any registry call.
    EXPECT_FALSE(key.Open(HKEY_CURRENT_USER, (subkey_ + L"\\absent").c_str(), KEY_ALL_ACCESS));
    std::wstring text = L"stale";
    EXPECT_FALSE(key.GetString(L"file_format", text));
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(key.GetBool(L"multipage"));
    EXPECT_FALSE(key.SetString(L"progressflag", L"begin"));
    EXPECT_EQ(key.Close(), ERROR_SUCCESS);

    RegistryKey reader;
    ASSERT_TRUE(reader.Open(HKEY_CURRENT_USER, subkey_.c_str(), KEY_QUERY_VALUE));
    text = L"stale";
    EXPECT_FALSE(reader.GetString(L"missing", text));
    EXPECT_EQ(text, L"");
    // The object does hold a handle this time; the system refuses the write because the handle
    // lacks KEY_SET_VALUE.
    EXPECT_FALSE(reader.SetString(L"x", L"y"));  // opened for reading only
    reader.Close();
    EXPECT_FALSE(reader.GetString(L"missing", text));  // closed
}

}  // namespace
}  // namespace pelmora
