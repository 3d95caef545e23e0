#pragma once
// What the LocalUpload tests share: a folder of the test's own with files of random bytes, an
// upload server session of the test's own, editor objects pointed at it, and a LocalUpload call
// that polls Status as a page does.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "activex/core/general_win/message_pump.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

namespace pelmora::testing {

class LocalUploadFixture : public ::testing::Test {
protected:
    // Makes the test's folder `name` (plus the process id) under the temporary folder, empty.
    void MakeFolder(const std::wstring& name) {
        folder_ = std::filesystem::temp_directory_path() / (name + L"-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    // A file of `size` random bytes; answers its path as "C:/..." with forward slashes.
    std::wstring MakeFile(const std::wstring& name, size_t size) {
        std::string bytes(size, '\0');
        std::mt19937 random(static_cast<unsigned>(size * 31 + name.size()));
        for (char& b : bytes) b = static_cast<char>(random());
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return ForwardSlashes(path.wstring());
    }
    static std::wstring ForwardSlashes(std::wstring path) {
        for (wchar_t& c : path)
            if (c == L'\\') c = L'/';
        return path;
    }
    static std::wstring Img(const std::wstring& path) { return L"<img src=\"file:///" + path + L"\">"; }

    DispatchClient NewEditor(const std::wstring& extensions = L"png|jpg|gif", const std::wstring& size = L"1000") {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=7"));
        editor.Put(L"LocalExt", extensions);
        editor.Put(L"LocalSize", size);
        return editor;
    }

    // Calls LocalUpload and polls Status the way the page does; false when it never reads "ok".
    bool UploadAndWait(DispatchClient& editor, const std::wstring& html, int seconds = 30) {
        const CallResult call = editor.Call(L"LocalUpload", {html});
        EXPECT_EQ(call.code, S_OK) << call.description;
        for (int waited = 0; waited < seconds * 1000; waited += 20) {
            if (editor.GetText(L"Status") == L"ok") return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    ComApartment apartment;
    TestServer server;  // the session that NewEditor's objects send to
    std::filesystem::path folder_;
};

}  // namespace pelmora::testing
