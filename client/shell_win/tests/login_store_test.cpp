// config.ini under Wine: what counts as present, values read whole, new files in UTF-16, a
// single-byte file turned into UTF-16 only when an address needs it, and nothing else lost.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "client/shell_win/login_store.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora::traydesk {
namespace {

// Text as a UTF-16 file with its byte-order mark.
std::string Utf16File(const std::wstring& text) {
    // wchar_t has two bytes on Windows, low byte first, so the mark becomes FF FE and "[" becomes
    // 5B 00. The length is passed in bytes because the text is full of zero bytes, at which a
    // plain C string would end.
    const std::wstring marked = L"\xFEFF" + text;
    return std::string(reinterpret_cast<const char*>(marked.data()), marked.size() * sizeof(wchar_t));
}

// Gives each test a folder of its own and the path of a config.ini in it. The file itself is not
// made here, so a test starts from "no file" until it calls Write or Save.
class LoginStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // Process ID and tick count keep runs apart, and the Chinese characters check that the
        // path survives outside the ANSI code page.
        folder_ = std::wstring(temp) + L"traydesk store 客户端-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(GetTickCount64());
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        path_ = folder_ + L"\\config.ini";
    }
    void TearDown() override {
        // A test may leave a file or a folder under this name. Both removals are tried and the one
        // that does not fit simply fails; the outer folder has to be empty before it can go.
        DeleteFileW(path_.c_str());
        RemoveDirectoryW(path_.c_str());
        RemoveDirectoryW(folder_.c_str());
    }
    // Replaces the whole file with exactly these bytes, with no change of encoding or line ends.
    // The handle shares nothing, so it has to close on return before the store can open the file.
    void Write(const std::string& bytes) const {
        UniqueFile file(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    }
    // A single read of up to 65536 bytes, enough for the small files here. A file that cannot be
    // opened or read gives an empty string.
    std::string Bytes() const {
        UniqueFile file(CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        std::string bytes(1 << 16, '\0');
        DWORD read = 0;
        if (!file || !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) return "";
        bytes.resize(read);
        return bytes;
    }
    std::wstring Value(const wchar_t* section, const wchar_t* key) const {
        wchar_t value[256] = {};
        GetPrivateProfileStringW(section, key, L"<none>", value, 256, path_.c_str());
        return value;
    }

    std::wstring folder_;
    std::wstring path_;
};

TEST_F(LoginStoreTest, WhatIsStored) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::wstring> address;
    };
    // An empty value and a missing key are different results: L"" against nullopt. The long
    // address has 9 + 5000 = 5009 characters, so a fixed buffer of a smaller size would cut it.
    const Case cases[] = {
        {"single-byte", "[crm]\r\nurl=http://127.0.0.1/a?b=1\r\n", L"http://127.0.0.1/a?b=1"},
        {"key in any case, other keys around", "[other]\r\nurl=x\r\n[CRM]\r\nname=a\r\nURL=http://h/\r\n",
         L"http://h/"},
        {"UTF-16", Utf16File(L"[crm]\r\nurl=http://h/客户端\r\n"), L"http://h/客户端"},
        {"empty value", "[crm]\r\nurl=\r\n", L""},
        {"no key", "[crm]\r\nname=a\r\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"long value read whole", "[crm]\r\nurl=http://h/" + std::string(5000, 'x') + "\r\n",
         L"http://h/" + std::wstring(5000, L'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.bytes);
        const StoredLogin stored = LoginStore(path_).Read();
        EXPECT_TRUE(stored.filePresent);
        EXPECT_EQ(stored.address, c.address);
    }
}

TEST_F(LoginStoreTest, NoFileOrAFolderOfThatNameIsNoFile) {
    EXPECT_FALSE(LoginStore(path_).Read().filePresent);
    ASSERT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));
    EXPECT_FALSE(LoginStore(path_).Read().filePresent);
    EXPECT_THROW(LoginStore(path_).Save(L"http://h/"), WinError);
}

TEST_F(LoginStoreTest, ANewFileIsWrittenInUtf16AndKeepsAnyText) {
    const std::wstring address = L"http://127.0.0.1/客户端?名=张三";
    LoginStore(path_).Save(address);
    EXPECT_EQ(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(LoginStore(path_).Read().address, address);
    LoginStore(path_).Save(L"http://127.0.0.1/other");  // written again in place
    EXPECT_EQ(LoginStore(path_).Read().address, std::wstring(L"http://127.0.0.1/other"));
}

TEST_F(LoginStoreTest, ASingleByteFileStaysSoForAsciiAndTurnsUtf16ForOtherText) {
    Write("[other]\r\nname=caf\xE9\r\n[crm]\r\nurl=http://old/\r\n");  // é in the session's code page 1252
    LoginStore(path_).Save(L"http://127.0.0.1/new");
    EXPECT_NE(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Value(L"crm", L"url"), L"http://127.0.0.1/new");

    // Code page 1252 has no such characters, so this save has to convert the file. The byte E9
    // written above must then read back as U+00E9.
    LoginStore(path_).Save(L"http://127.0.0.1/客户端");
    EXPECT_EQ(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Value(L"crm", L"url"), L"http://127.0.0.1/客户端");
    EXPECT_EQ(Value(L"other", L"name"), L"caf\u00e9");  // the rest of the file is kept
}

TEST_F(LoginStoreTest, AUtf8FileWithItsMarkIsConvertedFaithfully) {
    // EF BB BF is the UTF-8 mark and E5 AE A2 is the one character 客. Converted by code page 1252,
    // those three bytes would become three characters instead.
    Write("\xEF\xBB\xBF[other]\r\nname=\xE5\xAE\xA2\r\n[crm]\r\nurl=http://old/\r\n");
    LoginStore(path_).Save(L"http://127.0.0.1/端");
    EXPECT_EQ(Bytes().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Value(L"other", L"name"), L"客");
    EXPECT_EQ(Value(L"crm", L"url"), L"http://127.0.0.1/端");
}

}  // namespace
}  // namespace pelmora::traydesk
