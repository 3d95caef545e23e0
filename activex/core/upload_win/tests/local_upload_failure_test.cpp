// LocalUpload when files or the server misbehave: slow lines, servers that never answer, files
// that cannot be read or hardly fit in memory. Each test has a server session and a folder of its
// own, so they run side by side with others.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/upload_win/tests/local_upload_fixture.h"
#include "common/win/owners.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

class LocalUploadFailures : public LocalUploadFixture {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        MakeFolder(L"pelmora-upload-failures");
        SetLimits(nullptr, nullptr);
    }

    // The request time limits of editor objects created afterwards; null for the default.
    static void SetLimits(const wchar_t* baseMilliseconds, const wchar_t* floorBytesPerSecond) {
        SetEnvironmentVariableW(L"PELMORA_UPLOAD_TIMEOUT_MS", baseMilliseconds);
        SetEnvironmentVariableW(L"PELMORA_UPLOAD_MIN_RATE", floorBytesPerSecond);
    }

    // The stored copy of the file that a SavedFiles entry names.
    std::wstring StoredPath(const std::wstring& saved) const {
        return server.StorePath(saved.substr(saved.rfind(L'/') + 1));
    }
    std::string StoredBytes(const std::wstring& saved) const { return ReadAll(StoredPath(saved)); }
};

}  // namespace

// The limit grows with the body: a 1 MB picture over a line of about 300 KB/s takes several times
// the base of 1 s, and is stored all the same.
TEST_F(LocalUploadFailures, ASlowTransferWithinTheLimitForItsSizeIsStored) {
    SetLimits(L"1000", L"100000");
    const std::wstring picture = MakeFile(L"slow.png", 1 << 20);
    DispatchClient editor = NewEditor(L"png", L"10000");
    editor.Put(L"SendUrl", server.Url(L"/upload?id=7&read_rate=300000"));
    ASSERT_TRUE(UploadAndWait(editor, Img(picture), 120));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"slow.png") << server.Log();
    EXPECT_TRUE(StoredBytes(editor.GetText(L"SavedFiles")) == ReadAll(picture));
}

// The issue's case with the limits a page gets: 8 MB over a line of 40 KB/s takes 205 s, longer
// than the base of 120 s alone. This test runs for that long.
TEST_F(LocalUploadFailures, TheDefaultLimitLetsEightMegabytesOverASlowLineThrough) {
    const std::wstring picture = MakeFile(L"large.jpg", 8 << 20);
    DispatchClient editor = NewEditor(L"jpg", L"10000");
    editor.Put(L"SendUrl", server.Url(L"/upload?id=7&read_rate=40960"));
    ASSERT_TRUE(UploadAndWait(editor, Img(picture), 280));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"large.jpg") << server.Log();
    EXPECT_TRUE(StoredBytes(editor.GetText(L"SavedFiles")) == ReadAll(picture));
}

TEST_F(LocalUploadFailures, ASilentServerEndsEachRequestWithTheTimeoutTag) {
    SetLimits(L"1000", L"10000000");
    struct Case {
        const char* what;
        const char* rules;
        const wchar_t* query;
        size_t size;
        bool secondStored;
    } const cases[] = {
        {"takes the body and never answers", R"({"rules": [{"name": "first.png", "fail": "silent"}]})", L"", 10, true},
        // 4 MB fill the socket buffers: the send itself never completes.
        {"never takes the body in", R"({"rules": []})", L"&read_rate=1", 4 << 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Control(R"({"clear_rules": true})"));
        ASSERT_TRUE(server.Control(c.rules));
        const std::wstring first = MakeFile(L"first.png", c.size), second = MakeFile(L"second.png", c.size);
        DispatchClient editor = NewEditor(L"png", L"10000");
        editor.Put(L"SendUrl", server.Url(L"/upload?id=7" + std::wstring(c.query)));
        ASSERT_TRUE(UploadAndWait(editor, Img(first) + Img(second), 120));
        EXPECT_EQ(editor.GetText(L"OriginalFiles"), c.secondStored ? L"second.png" : L"");
        const std::wstring firstTimedOut = L"XMLHTTP-Timeout:" + first;
        EXPECT_EQ(editor.GetText(L"Error"),
                  c.secondStored ? firstTimedOut : firstTimedOut + L"|XMLHTTP-Timeout:" + second);
        EXPECT_EQ(editor.GetText(L"Body").find(Img(first)), 0u);
    }
}

// A file that another program holds open without sharing is skipped; the files around it are
// stored, rewritten and listed, and Error names it.
TEST_F(LocalUploadFailures, AFileThatCannotBeReadIsSkippedAndNamed) {
    const std::wstring a = MakeFile(L"a.png", 3000), b = MakeFile(L"b.png", 4000), c = MakeFile(L"c.png", 5000);
    UniqueFile held(CreateFileW(b.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(UploadAndWait(editor, Img(a) + Img(b) + Img(c)));

    EXPECT_EQ(editor.GetText(L"Error"), L"XMLHTTP-Read:" + b);
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"a.png|c.png");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(editor.GetText(L"Body"),
              L"<img src=\"" + saved[0] + L"\">" + Img(b) + L"<img src=\"" + saved[1] + L"\">");
    EXPECT_TRUE(StoredBytes(saved[0]) == ReadAll(a));
    EXPECT_TRUE(StoredBytes(saved[1]) == ReadAll(c));
    const std::wstring log = server.Log();
    EXPECT_EQ(CountOccurrences(log, L"\"POST\""), 2u) << log;
    EXPECT_EQ(log.find(L"\"rnd\": \"002\""), std::wstring::npos) << log;
}

// 300 MB: the process holds several copies of the body on its way out. Whether they fit or the
// file fails for lack of memory, the host process lives and the file after it goes out.
TEST_F(LocalUploadFailures, AHugeFileIsStoredOrFailsAloneAndTheHostLives) {
    constexpr int64_t kHugeBytes = int64_t{300} << 20;
    const std::wstring huge = ForwardSlashes((folder_ / L"huge.png").wstring());
    {
        UniqueFile file(
            CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(file);
        LARGE_INTEGER end;
        end.QuadPart = kHugeBytes;
        ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file.get()));  // a hole: no disk space taken
    }
    const std::wstring after = MakeFile(L"after.png", 100);
    DispatchClient editor = NewEditor(L"png", L"400000");
    ASSERT_TRUE(UploadAndWait(editor, Img(huge) + Img(after), 240));

    const std::wstring original = editor.GetText(L"OriginalFiles"), error = editor.GetText(L"Error");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    if (error.empty()) {
        EXPECT_EQ(original, L"huge.png|after.png");
        ASSERT_EQ(saved.size(), 2u);
        const std::wstring stored = StoredPath(saved[0]);
        EXPECT_EQ(std::filesystem::file_size(stored), static_cast<uintmax_t>(kHugeBytes));
        std::error_code ignored;
        std::filesystem::remove(stored, ignored);  // 300 MB that nobody reads again
    } else {
        EXPECT_EQ(error, L"XMLHTTP-Memory:" + huge);
        EXPECT_EQ(original, L"after.png");
    }
    CallResult test = editor.Call(L"Test");
    EXPECT_EQ(test.value.Text(), L"Pelmora");
    RecordProperty("huge_file_stored", error.empty() ? "yes" : "no");
}
