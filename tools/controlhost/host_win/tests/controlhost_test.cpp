// The control host playing scenario files against the registered upload control: files added
// through the open dialog, uploaded block by block to the local server, a retry answered in a
// message box, a cancel, the events in order, and a screenshot of the progress images.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"
#include "tests/support/test_server.h"
#include "tests/support/wine_path.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

std::wstring TempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    return std::wstring(temp) + name;
}

std::string Content(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xFF);
    return bytes;
}

std::wstring MakeFile(const std::wstring& name, const std::string& content) {
    const std::wstring path = TempPath(name);
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << content;
    return path;
}

std::string ReadAll(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

size_t Occurrences(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

struct HostRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::vector<std::wstring> events;
};

// Writes the scenario, runs the host on it and reads back the events it recorded.
HostRun RunHost(const std::wstring& name, const std::wstring& scenario) {
    const std::wstring scenarioPath = TempPath(name + L".scenario"), eventsPath = TempPath(name + L".events");
    std::ofstream(std::filesystem::path(scenarioPath), std::ios::binary | std::ios::trunc) << WideToUtf8(scenario);
    const std::wstring program = WinePath(PELMORA_CONTROLHOST);
    std::wstring command = L"\"" + program + L"\" \"" + scenarioPath + L"\" \"" + eventsPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    HostRun run;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        ADD_FAILURE() << "cannot start the host: " << GetLastError();
        return run;
    }
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    EXPECT_EQ(WaitForSingleObject(process.get(), 240000), WAIT_OBJECT_0) << "the host did not end";
    EXPECT_TRUE(GetExitCodeProcess(process.get(), &run.exitCode));
    std::istringstream lines(ReadAll(eventsPath));
    for (std::string line; std::getline(lines, line);) run.events.push_back(Utf8ToWide(line));
    return run;
}

// "path::name|path::name" of the end event into the saved names, in order.
std::vector<std::wstring> SavedNames(const std::wstring& list) {
    std::vector<std::wstring> names;
    std::wistringstream entries(list);
    for (std::wstring entry; std::getline(entries, entry, L'|');) {
        const size_t at = entry.find(L"::");
        names.push_back(at == std::wstring::npos ? std::wstring() : entry.substr(at + 2));
    }
    return names;
}

// The progress images seen in a picture of the control: the most blue bars of image height found
// one above the other in a column of the picture's upper half (the list; the total bar, in the
// same blue, is at the bottom). -1 when the picture cannot be read.
int ProgressImagesIn(const std::wstring& picture) {
    const GdiplusSession gdiplus;
    UniqueGpImage image;
    if (!gdiplus || Gdiplus::DllExports::GdipLoadImageFromFile(picture.c_str(), image.out()) != Gdiplus::Ok) return -1;
    UINT width = 0, height = 0;
    if (Gdiplus::DllExports::GdipGetImageWidth(image.get(), &width) != Gdiplus::Ok ||
        Gdiplus::DllExports::GdipGetImageHeight(image.get(), &height) != Gdiplus::Ok)
        return -1;
    const Gdiplus::ARGB blue = 0xFF000000 | (51 << 16) | (153 << 8) | 204;
    int most = 0;
    for (UINT x = 0; x < width; x += 3) {
        int bars = 0, run = 0;
        for (UINT y = 0; y <= height / 2; ++y) {
            Gdiplus::ARGB colour = 0;
            const bool isBlue = y < height / 2 &&
                                Gdiplus::DllExports::GdipBitmapGetPixel(AsBitmap(image), static_cast<INT>(x),
                                                                        static_cast<INT>(y), &colour) == Gdiplus::Ok &&
                                colour == blue;
            if (isBlue) {
                ++run;
                continue;
            }
            if (run >= 8 && run <= 14) ++bars;  // an image is 14 pixels high with its frame
            run = 0;
        }
        most = std::max(most, bars);
    }
    return most;
}

// The test's own requests to the server go through XMLHTTP, a COM object.
class ControlHost : public ::testing::Test {
protected:
    ComApartment apartment;
};

}  // namespace

TEST_F(ControlHost, ThreeFilesAddedThroughTheDialogTravelBlockByBlockAndArePictured) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    const std::vector<std::string> contents = {Content(10000, 1), Content(4096, 2), Content(5, 3)};
    std::wstring scenario =
        L"set Lang en\nset SendUrl " + server.Url(L"/up?id=31") + L"\nset BlockSize 4\nset AllowExt bin\n";
    std::vector<std::wstring> paths;
    for (size_t i = 0; i < contents.size(); ++i) {
        paths.push_back(MakeFile(L"host_three_" + std::to_wstring(i) + L".bin", contents[i]));
        scenario += L"add " + paths.back() + L"\n";
    }
    // The picture after the run stays in the test's folder for whoever wants to look.
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, folder), 0u);
    const std::wstring before = TempPath(L"host_three_before.png"),
                       picture = std::wstring(folder) + L"\\controlhost_after_run.png";
    DeleteFileW(picture.c_str());  // an earlier run's, if any: no check needed
    scenario += L"screenshot " + before + L"\nclick upload\nwait OnUpload(endall,\nscreenshot " + picture + L"\n";
    const HostRun run = RunHost(L"host_three", scenario);
    ASSERT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_EQ(run.events[0], L"OnUpload(begin,)");
    const std::wstring prefix = L"OnUpload(endall,";
    ASSERT_EQ(run.events[1].rfind(prefix, 0), 0u) << run.events[1];
    const std::vector<std::wstring> names =
        SavedNames(run.events[1].substr(prefix.size(), run.events[1].size() - prefix.size() - 1));
    ASSERT_EQ(names.size(), 3u) << run.events[1];
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(run.events[1].find(paths[i] + L"::" + names[i]), std::wstring::npos) << run.events[1];
        EXPECT_EQ(ReadAll(server.StorePath(names[i])), contents[i]) << i;
    }
    const std::wstring log = server.Log();
    EXPECT_EQ(Occurrences(log, L"\"method\": \"POST\""), 5u) << log;  // 3 + 1 + 1 blocks
    EXPECT_EQ(Occurrences(log, L"\"stored\": "), 3u) << log;
    // Before the run no row shows any blue; after it, the three rows show full progress images.
    EXPECT_EQ(ProgressImagesIn(before), 0);
    EXPECT_EQ(ProgressImagesIn(picture), 3);
}

TEST_F(ControlHost, AFailedFileIsOfferedForRetryAndTheScenarioAnswersYesThenNo) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "002", "fail": "500", "count": 2}]})"));
    std::wstring scenario = L"set Lang en\nset SendUrl " + server.Url(L"/up?id=32") + L"\n";
    for (int i = 0; i < 3; ++i)
        scenario += L"add " + MakeFile(L"host_retry_" + std::to_wstring(i) + L".gif", Content(50 + i, 4 + i)) + L"\n";
    scenario += L"answer yes\nanswer no\nclick upload\nwait OnUpload(endapart,\n";
    const HostRun run = RunHost(L"host_retry", scenario);
    EXPECT_EQ(run.exitCode, 0u) << "every box was answered as the scenario said";
    ASSERT_EQ(run.events.size(), 3u);
    EXPECT_EQ(run.events[0], L"OnUpload(begin,)");
    EXPECT_EQ(run.events[1], L"OnUpload(retry,)");
    EXPECT_EQ(run.events[2].rfind(L"OnUpload(endapart,", 0), 0u) << run.events[2];
    // The second file failed twice (the first try and the retry), the others went in one block.
    const std::wstring log = server.Log();
    EXPECT_EQ(Occurrences(log, L"\"method\": \"POST\""), 4u) << log;
    EXPECT_EQ(Occurrences(log, L"\"stored\": "), 2u) << log;
}

TEST_F(ControlHost, ACancelEndsTheRunAndTheServerHearsOfIt) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    const std::wstring scenario = L"set SendUrl " + server.Url(L"/up?id=33") +
                                  L"\nset BlockSize 1\nset AllowSize 1000\nadd " +
                                  MakeFile(L"host_cancel.png", Content(200000, 7)) +
                                  // The notice goes on after the event without holding the page; the host stays a
                                  // while, as a page would, so that it is out before the host closes the control.
                                  L"\nclick upload\nclick cancel\nwait OnCancel(upload)\npump 2000\n";
    const HostRun run = RunHost(L"host_cancel", scenario);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.events, (std::vector<std::wstring>{L"OnUpload(begin,)", L"OnCancel(upload)"}));
    // Cancel lets go of the block in flight at once: the notice names the partial file when the
    // server had answered a block before (whether it had depends on timing here; the run's own
    // tests hold a block to show the partial file dropped).
    const std::wstring log = server.Log();
    EXPECT_NE(log.find(L"\"blockflag\": \"cancel\""), std::wstring::npos) << log;
}

TEST_F(ControlHost, ABadScenarioOrAnUnansweredBoxIsAFailure) {
    EXPECT_EQ(RunHost(L"host_bad", L"set Lang en\njump 3\n").exitCode, 2u);
    // The retry question comes with no answer in the scenario: the host closes it and fails.
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "001", "fail": "500", "count": 1}]})"));
    const std::wstring scenario = L"set SendUrl " + server.Url(L"/up?id=34") + L"\nadd " +
                                  MakeFile(L"host_unanswered.gif", Content(30, 9)) +
                                  L"\nclick upload\nwait OnUpload(endapart,\n";
    const HostRun run = RunHost(L"host_unanswered", scenario);
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_EQ(run.events.size(), 2u) << "the run still ended: the box was answered No";
}
