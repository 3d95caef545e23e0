// The Windows converter run as the printer's output stage starts it, with its settings written
// by the registry tool, under Wine: progress values, produced files, deleted pages, the launch.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <tiffio.h>

#include "common/win/owners.h"
#include "converter/core/job_files.h"
#include "converter/core/page_conversion.h"
#include "converter/core/settings.h"
#include "converter/image/file_io.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"
#include "drv/registry_key_win/registry_key.h"
#include "tests/support/wine_path.h"

namespace {

using pelmora::RegistryKey;
using pelmora::UniqueFile;
using pelmora::UniqueFind;
using pelmora::UniqueKernelHandle;
using pelmora::image::Image;
using pelmora::testing::WinePath;

// RegAdd and RegDeleteKey spell the same key out in their command lines, so all three must change
// together.
const wchar_t kKey[] = L"SOFTWARE\\PelmoraPrinter";

// Under load Wine now and then loses a new process before it has started: CreateProcess then
// fails with ERROR_INTERNAL_ERROR and none of the program's code has run. Such a start is made
// again (and said so); any other failure is the test's.
BOOL StartProcess(std::wstring& commandLine, const STARTUPINFOW& si, PROCESS_INFORMATION& pi) {
    // Three starts at most: the third lost process is reported like any other failure.
    for (int attempt = 1;; ++attempt) {
        STARTUPINFOW startup = si;
        // CreateProcessW may write into the command line, hence the mutable string. Handle
        // inheritance is on so that the child can use the NUL handle as its output.
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &pi))
            return TRUE;
        // Read at once, before another call can replace the error code.
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == 3) {
            ADD_FAILURE() << "CreateProcess failed with error " << error << ": "
                          << std::string(commandLine.begin(), commandLine.end());
            return FALSE;
        }
        std::fprintf(stderr, "CreateProcess lost the new process before it started (attempt %d), starting it again\n",
                     attempt);
    }
}

// Runs a command to its end and returns its exit code. 9999 means it never started, so a caller
// that expects 0 fails in that case too.
DWORD RunProcess(std::wstring commandLine) {
    // The registry tool's chatter goes nowhere.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    UniqueFile nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = nul.get();
    PROCESS_INFORMATION pi = {};
    const BOOL started = StartProcess(commandLine, si, pi);
    // The child holds its own inherited handle by now, so the test's one can go.
    nul.reset();
    if (!started) return 9999;
    const UniqueKernelHandle thread(pi.hThread), process(pi.hProcess);
    // A code that cannot be read leaves 9998 (a process still running gives STILL_ACTIVE).
    WaitForSingleObject(process.get(), 120000);
    DWORD code = 9998;
    if (!GetExitCodeProcess(process.get(), &code)) code = 9998;
    return code;
}

void RegAdd(const std::wstring& name, const std::wstring& value) {
    // The /f switch overwrites an existing value without asking; a prompt would leave the tool
    // waiting. The value goes between quotes unescaped, so it must not contain a quote itself. A
    // failed assertion leaves just this function, and the calling test goes on.
    ASSERT_EQ(RunProcess(L"reg.exe add \"HKLM\\SOFTWARE\\PelmoraPrinter\" /v " + name + L" /t REG_SZ /d \"" + value +
                         L"\" /f"),
              0u)
        << "reg add " << std::string(name.begin(), name.end());
}

// Settings as the registry tool writes them, one value after the other.
void RegAdd(std::initializer_list<std::pair<const wchar_t*, std::wstring>> values) {
    for (const auto& [name, value] : values) RegAdd(name, value);
}

// The exit code is ignored because the key may not exist, as before the first test.
void RegDeleteKey() { RunProcess(L"reg.exe delete \"HKLM\\SOFTWARE\\PelmoraPrinter\" /f"); }

// Opens the key afresh for each read, so it sees what the converter process wrote. Errors are not
// reported here; the caller's comparison has to catch them.
std::wstring ReadValue(const wchar_t* name) {
    RegistryKey key;
    std::wstring text;
    key.Open(HKEY_LOCAL_MACHINE, kKey, KEY_QUERY_VALUE);
    key.GetString(name, text);
    key.Close();
    return text;
}

// True for folders as well as files.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The seed shifts the checks so that neighbouring pages differ, which lets a test tell which page
// it got. The pattern repeats after three seeds: pages 1 and 4 are alike.
Image MakePage(int seed) {
    Image page;
    page.Allocate(120, 80, 24);
    page.xDpi = page.yDpi = 200;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            uint8_t* p = page.Row(y) + 3 * x;
            const bool ink = (x / 10 + y / 10 + seed) % 3 == 0 || y < 8;  // a bar on top: upright is checkable
            p[0] = p[1] = p[2] = ink ? 0 : 255;
        }
    return page;
}

// Gives each test an empty folder and a fresh registry key, and offers the steps of a job: write
// page images, set values, run the converter, read the launch record. Settings must be written
// before Convert, because the converter is a separate process that sees just the registry, its
// arguments and the inherited environment.
class ConverterJob : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // A blank and letters beyond any ANSI code page: paths pass through wide calls only.
        folder_ = std::wstring(temp) + L"pelmora job \u00e9\u03a9\u4e2d-" + std::to_wstring(GetCurrentProcessId()) +
                  L"-" + std::to_wstring(GetTickCount64());
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        base_ = folder_ + L"\\job";
        record_ = folder_ + L"\\launch.txt";
        // StartProcess passes no environment of its own, so children inherit this variable. It has
        // to be set before the converter starts.
        SetEnvironmentVariableW(L"PELMORA_LAUNCH_RECORD", record_.c_str());
        // Values left by an earlier test would otherwise act as settings of this one.
        RegDeleteKey();
        // The state of a job before conversion. A test that finds "apicall" afterwards knows the
        // converter did not report an end.
        RegAdd({{L"progressflag", L"apicall"}, {L"r_filecount", L"0"}, {L"r_pagecount", L"0"}});
    }
    void TearDown() override {
        RegDeleteKey();
        WIN32_FIND_DATAW found;
        const UniqueFind search(FindFirstFileW((folder_ + L"\\*").c_str(), &found));
        if (search) {
            do {
                // The search returns bare names, so the folder is put in front again.
                const std::wstring path = folder_ + L"\\" + found.cFileName;
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileW(path.c_str());
                else if (found.cFileName[0] != L'.')
                    RemoveDirectoryW(path.c_str());  // empty folders that block a name
            } while (FindNextFileW(search.get(), &found));
        }
        RemoveDirectoryW(folder_.c_str());
    }

    // Pages count from 1, so the default skip of 0 leaves none out. The page number is also the
    // seed, so its content can be rebuilt later with MakePage(n).
    void WritePages(int count, int skip = 0) {
        for (int n = 1; n <= count; ++n) {
            if (n == skip) continue;
            Image stored = MakePage(n);
            pelmora::image::FlipVertical(stored);  // the output stage delivers pages upside down
            ASSERT_TRUE(pelmora::image::SaveImageFile(PagePath(n), stored, pelmora::image::ImageFormat::Bmp, {}));
        }
    }
    // Page images carry no extension: page 2 is job_2, and its converted file adds one, as in
    // job_2.jpg.
    std::wstring PagePath(int n) const { return base_ + L"_" + std::to_wstring(n); }
    std::wstring Quoted(const std::wstring& s) const { return L"\"" + s + L"\""; }

    // The program path is quoted here, but the arguments go in as given, so callers quote the base
    // path themselves because it contains blanks.
    DWORD Convert(const std::wstring& arguments) {
        return RunProcess(L"\"" + WinePath(PELMORA_CONVERTER_EXE) + L"\" " + arguments);
    }

    std::wstring Launched() {
        // The launched program runs on its own after the converter has ended, so its record is
        // polled for up to 30 seconds.
        for (int i = 0; i < 300 && !Exists(record_); ++i) Sleep(100);
        // The file can exist before its text is complete; this gives the writer time to finish.
        Sleep(200);
        const UniqueFile f(
            CreateFileW(record_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        // Failures come back as readable text, so a test that searches the result fails and prints
        // the reason.
        if (!f) return L"(not started)";
        wchar_t buffer[4096] = {};
        DWORD read = 0;
        // One character less than the buffer is read, so the zeros it was filled with still end
        // the text.
        if (!ReadFile(f.get(), buffer, sizeof buffer - sizeof(wchar_t), &read, nullptr)) return L"(not readable)";
        return buffer;
    }

    // The job's folder, the base path given to the converter, and the file in which the launched
    // program leaves its record.
    std::wstring folder_, base_, record_;
};

int TiffPageCount(const std::wstring& path) {
    TIFFSetErrorHandler(nullptr);
    // The wide open call is needed because the folder name has letters that a narrow path could
    // not carry.
    TIFF* tif = TIFFOpenW(path.c_str(), "r");
    // An unreadable file counts as 0 pages, which no caller expects.
    if (!tif) return 0;
    const int pages = TIFFNumberOfDirectories(tif);
    TIFFClose(tif);
    return pages;
}

// The photometric tag of every page.
std::vector<uint16_t> TiffPhotometrics(const std::wstring& path) {
    std::vector<uint16_t> tags;
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpenW(path.c_str(), "r");
    if (!tif) return tags;
    do {
        uint16_t photometric = 0;
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        tags.push_back(photometric);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return tags;
}

// True when libtiff, which honours the photometric tag, renders the first page as `expected`.
bool RendersAs(const std::wstring& path, const Image& expected) {
    TIFF* tif = TIFFOpenW(path.c_str(), "r");
    if (!tif) return false;
    const uint32_t w = static_cast<uint32_t>(expected.Width()), h = static_cast<uint32_t>(expected.Height());
    // The raster is sized from the expected page, so the size comparison below has to come before
    // the read: a larger file would not fit.
    std::vector<uint32_t> raster(static_cast<size_t>(w) * h);
    uint32_t width = 0, height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    bool same =
        width == w && height == h && TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
    // The pixels are in the raster by now, so the file can be closed before they are compared.
    TIFFClose(tif);
    for (uint32_t y = 0; same && y < h; ++y)
        for (uint32_t x = 0; same && x < w; ++x) {
            const uint32_t got = raster[static_cast<size_t>(y) * w + x];
            same = pelmora::image::Rgb{static_cast<uint8_t>(TIFFGetR(got)), static_cast<uint8_t>(TIFFGetG(got)),
                                       static_cast<uint8_t>(TIFFGetB(got))} ==
                   expected.Colour(static_cast<int>(x), static_cast<int>(y));
        }
    return same;
}

// Covers a whole job: three pages become one TIFF, the page images disappear, and the application
// is started with the result. Colour is set to 24 bits, yet the file must be 1 bit, since G4 holds
// nothing else.
TEST_F(ConverterJob, JoinsPagesIntoOneG4TiffAndStartsTheApplication) {
    WritePages(3);
    RegAdd({{L"file_format", L"tif"},
            {L"tiff_format", L"G4"},
            {L"multipage", L"true"},
            {L"color", L"24"},
            {L"jpg_quality", L"100"},
            {L"load_extapp", L"true"},
            {L"extapp", WinePath(PELMORA_LAUNCH_RECORDER_EXE)}});

    EXPECT_EQ(Convert(Quoted(base_) + L" 3"), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"end");
    EXPECT_EQ(ReadValue(L"r_filecount"), L"1");
    EXPECT_EQ(ReadValue(L"r_pagecount"), L"3");
    for (int n = 1; n <= 3; ++n) {
        // Once joined, neither the page image nor a temporary file beside it may remain.
        EXPECT_FALSE(Exists(PagePath(n))) << n;
        EXPECT_FALSE(Exists(PagePath(n) + L".tmp")) << n;
    }
    const std::wstring joined = base_ + L".tif";
    ASSERT_TRUE(Exists(joined));
    EXPECT_EQ(TiffPageCount(joined), 3);
    Image first;
    ASSERT_TRUE(pelmora::image::LoadImageFile(joined, pelmora::image::ImageFormat::Tiff, first));
    EXPECT_EQ(first.Bpp(), 1);
    // 4 is the TIFF tag value for CCITT Group 4.
    EXPECT_EQ(first.tiffCompression, 4);
    // Row 2 is inside the 8-row bar. Had the page stayed upside down, this would be source row 77,
    // where (6 + 7 + 1) % 3 = 2 makes the pixel white.
    EXPECT_EQ(first.Colour(60, 2), (pelmora::image::Rgb{0, 0, 0}));  // the bar is on top again
    EXPECT_EQ(first.xDpi, 200);
    EXPECT_EQ(TiffPhotometrics(joined), (std::vector<uint16_t>(3, PHOTOMETRIC_MINISWHITE)));  // the fax convention
    // Checks the pixels a second way, through libtiff, so an inversion that the converter's writer
    // and reader share would still show.
    EXPECT_TRUE(RendersAs(joined, MakePage(1)));

    const std::wstring launched = Launched();
    // The path must arrive in quotes, because it contains blanks.
    EXPECT_NE(launched.find(L"\"" + joined + L"\""), std::wstring::npos)
        << std::string(launched.begin(), launched.end());
}

// A gap in the pages must not end the job: page 3 is still converted after page 2 is not found.
// Although multipage is on, JPEG output is one file for each page.
TEST_F(ConverterJob, ConvertsEachPageAndSkipsTheMissingOne) {
    WritePages(3, 2);
    RegAdd({{L"file_format", L"jpg"},
            {L"jpg_quality", L""},
            {L"color", L"24g"},
            {L"multipage", L"true"},
            {L"load_extapp", L"TRUE"},
            {L"extapp", WinePath(PELMORA_LAUNCH_RECORDER_EXE)}});

    EXPECT_EQ(Convert(Quoted(base_) + L" 3"), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"end");
    // The expected value is the job's three pages, though page 2 yields no file.
    EXPECT_EQ(ReadValue(L"r_filecount"), L"3");
    EXPECT_TRUE(Exists(base_ + L"_1.jpg"));
    EXPECT_FALSE(Exists(base_ + L"_2.jpg"));
    EXPECT_TRUE(Exists(base_ + L"_3.jpg"));
    Image page;
    ASSERT_TRUE(pelmora::image::LoadImageFile(base_ + L"_3.jpg", pelmora::image::ImageFormat::Jpeg, page));
    EXPECT_EQ(page.Bpp(), 8);  // grey
    const std::wstring launched = Launched();
    // Both files go to one launch, in page order and quoted separately, with the missing page left
    // out.
    EXPECT_NE(launched.find(L"\"" + base_ + L"_1.jpg\" \"" + base_ + L"_3.jpg\""), std::wstring::npos)
        << std::string(launched.begin(), launched.end());
}

// One page to a CCITT file of its own: min-is-white, as fax readers expect, showing the page.
class FaxPages : public ConverterJob, public ::testing::WithParamInterface<const wchar_t*> {};

// With multipage off each page becomes a separate TIFF, so both files are checked for tag,
// compression and pixels.
TEST_P(FaxPages, AreWrittenMinIsWhite) {
    WritePages(2);
    RegAdd({{L"file_format", L"tif"}, {L"tiff_format", GetParam()}, {L"multipage", L"false"}});

    EXPECT_EQ(Convert(Quoted(base_) + L" 2"), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"end");
    EXPECT_EQ(ReadValue(L"r_filecount"), L"2");
    for (int n = 1; n <= 2; ++n) {
        const std::wstring out = PagePath(n) + L".tif";
        EXPECT_EQ(TiffPhotometrics(out), (std::vector<uint16_t>{PHOTOMETRIC_MINISWHITE})) << n;
        EXPECT_TRUE(RendersAs(out, MakePage(n))) << n;
        Image back;
        ASSERT_TRUE(pelmora::image::LoadImageFile(out, pelmora::image::ImageFormat::Tiff, back));
        // Comparing with a wstring compares the text; two plain pointers would compare addresses.
        // 3 and 4 are the TIFF values for Group 3 and Group 4.
        EXPECT_EQ(back.tiffCompression, GetParam() == std::wstring(L"G3") ? 3 : 4);
        EXPECT_EQ(back.Colour(60, 2), (pelmora::image::Rgb{0, 0, 0}));  // the bar on top is ink
        // A point below the bar that differs between the pages: page 1 gives (0 + 7 + 1) % 3 = 2,
        // white, and page 2 gives 0, ink. Swapped pages would be noticed.
        EXPECT_EQ(back.Colour(5, 75), MakePage(n).Colour(5, 75));
    }
}

// The digit in "G3" or "G4" picks the test name, as GoogleTest wants plain narrow names.
INSTANTIATE_TEST_SUITE_P(Compressions, FaxPages, ::testing::Values(L"G3", L"G4"),
                         [](const auto& info) { return std::string(info.param[1] == L'3' ? "G3" : "G4"); });

// A job that produces no file still ends, with r_filecount 0, so the library stops waiting at
// once; the page images that were not converted stay.
struct NoOutputCase {
    const char* name;
    int pages;  // page images 1..pages exist
    const wchar_t* format;
    bool blockOutputs;  // folders take the output names, so every save fails
};

// GoogleTest finds this by argument type and prints the name in its messages; without it, it would
// dump the struct's raw bytes.
void PrintTo(const NoOutputCase& c, std::ostream* os) { *os << c.name; }

class RunWithoutOutput : public ConverterJob, public ::testing::WithParamInterface<NoOutputCase> {};

TEST_P(RunWithoutOutput, EndsWithNoFiles) {
    const NoOutputCase c = GetParam();
    WritePages(c.pages);
    // A folder called job_1.png stops a file of that name from being written.
    for (int n = 1; c.blockOutputs && n <= 2; ++n)
        ASSERT_TRUE(CreateDirectoryW((PagePath(n) + L"." + c.format).c_str(), nullptr));
    RegAdd({{L"file_format", c.format}, {L"load_extapp", L"true"}, {L"extapp", WinePath(PELMORA_LAUNCH_RECORDER_EXE)}});

    // A job without output still exits with 0, so the registry values are what tells the outcome.
    EXPECT_EQ(Convert(Quoted(base_) + L" 2"), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"end");
    EXPECT_EQ(ReadValue(L"r_filecount"), L"0");
    // The page count is the number asked for, even in the case where no page image exists.
    EXPECT_EQ(ReadValue(L"r_pagecount"), L"2");
    for (int n = 1; n <= c.pages; ++n) EXPECT_TRUE(Exists(PagePath(n))) << n;
    EXPECT_FALSE(Exists(record_));  // nothing to show: no application started
}

INSTANTIATE_TEST_SUITE_P(Cases, RunWithoutOutput,
                         ::testing::Values(NoOutputCase{"NoLoadablePage", 0, L"png", false},
                                           NoOutputCase{"UnknownFormat", 2, L"xyz", false},
                                           NoOutputCase{"EverySaveFails", 2, L"png", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pages of a job are converted on several threads: the files are the ones a single thread
// writes, byte for byte, and the progress values end the same.
class ThreadedJob : public ConverterJob, public ::testing::WithParamInterface<const wchar_t*> {
protected:
    void TearDown() override {
        // The variable belongs to the test process and would pass to the converters of later tests
        // if it stayed.
        SetEnvironmentVariableW(L"PELMORA_CONVERTER_THREADS", nullptr);
        // The override replaces the fixture's clean-up, so that has to be called explicitly.
        ConverterJob::TearDown();
    }
    // Converts a fresh copy of the job with this many threads; the output files by name.
    std::vector<std::pair<std::wstring, std::vector<uint8_t>>> ConvertWith(const wchar_t* threads) {
        constexpr int kPages = 9;
        // Pages are written again for each run because a conversion removes them. Page 5 is left
        // out, so the threads also meet a gap, and eight pages remain.
        WritePages(kPages, 5);
        // Must precede Convert: the child gets its environment when it is created.
        SetEnvironmentVariableW(L"PELMORA_CONVERTER_THREADS", threads);
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(Convert(Quoted(base_) + L" " + std::to_wstring(kPages)), 0u);
        EXPECT_EQ(ReadValue(L"progressflag"), L"end");
        std::vector<std::pair<std::wstring, std::vector<uint8_t>>> files;
        WIN32_FIND_DATAW found;
        // The pattern also matches page images and temporary files, so any left behind would
        // change the number of files compared.
        const UniqueFind search(FindFirstFileW((base_ + L"*").c_str(), &found));
        if (search) {
            do {
                const std::wstring path = folder_ + L"\\" + found.cFileName;
                pelmora::image::ByteBuffer bytes;
                EXPECT_TRUE(pelmora::image::ReadWholeFile(path, bytes));
                files.emplace_back(found.cFileName, std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size()));
                // Empties the folder of this run's files, so the next thread count cannot be
                // credited with them.
                DeleteFileW(path.c_str());
            } while (FindNextFileW(search.get(), &found));
        }
        // The search promises no order, and the caller compares the lists position by position.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_P(ThreadedJob, WritesTheFilesOneThreadWrites) {
    const bool jpeg = GetParam() == std::wstring(L"jpg");
    RegAdd({{L"file_format", GetParam()},
            {L"tiff_format", L"G4"},
            {L"multipage", jpeg ? L"false" : L"true"},
            {L"jpg_quality", L"90"},
            {L"color", L"24"}});
    const auto one = ConvertWith(L"1");
    // Eight JPEG files, or one joined TIFF.
    ASSERT_EQ(one.size(), jpeg ? 8u : 1u);  // page 5 is missing
    // The one-thread result is the reference for both larger counts. For the joined TIFF, equal
    // bytes also mean that the pages were put in the same order.
    for (const wchar_t* threads : {L"4", L"6"}) {
        const auto several = ConvertWith(threads);
        ASSERT_EQ(several.size(), one.size()) << "threads " << threads[0];
        for (size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(several[i].first, one[i].first);
            // Comparing inside EXPECT_TRUE keeps a failure from printing whole files.
            EXPECT_TRUE(several[i].second == one[i].second)
                << std::string(one[i].first.begin(), one[i].first.end()) << " differs with threads " << threads[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ThreadedJob, ::testing::Values(L"tif", L"jpg"),
                         [](const auto& info) { return std::string(info.param[0] == L't' ? "G4Joined" : "Jpeg"); });

// Pages are read, coloured and encoded a strip of rows at a time: the program as built for Windows,
// with its own image libraries, writes the files of the pages converted whole.
struct WholePageCase {
    const char* name;
    const wchar_t* format;
    const wchar_t* tiff;
    const wchar_t* colour;
};

void PrintTo(const WholePageCase& c, std::ostream* os) { *os << c.name; }

class StreamedJob : public ConverterJob, public ::testing::WithParamInterface<WholePageCase> {};

// A coloured page, a few strips high, whose rows end in padding.
Image ColourPage(int seed) {
    Image page;
    page.Allocate(301, 423, 24);
    // The two resolutions differ so that exchanging them would change the written file.
    page.xDpi = 200;
    page.yDpi = 150;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            uint8_t* p = page.Row(y) + 3 * x;
            const bool ink = (x / 7 + y / 11 + seed) % 4 == 0;
            // Blue runs from 0 at the left edge to 255 at x = 300, and green does the same down to
            // y = 422. Red wraps: at x = 300, y = 0 and seed 1 it is 340 % 256 = 84.
            p[0] = ink ? 10 : static_cast<uint8_t>(x * 255 / 300);
            p[1] = ink ? 20 : static_cast<uint8_t>(y * 255 / 422);
            p[2] = ink ? 30 : static_cast<uint8_t>((x + y + 40 * seed) % 256);
        }
    return page;
}

// The same pages are converted twice, by the converter process and by a direct call in the test
// that reads them whole, and the results must match byte for byte.
TEST_P(StreamedJob, WritesThePagesConvertedWhole) {
    namespace converter = pelmora::converter;
    const WholePageCase c = GetParam();
    RegAdd({{L"file_format", c.format},
            {L"tiff_format", c.tiff},
            {L"multipage", L"false"},
            {L"jpg_quality", L"90"},
            {L"color", c.colour}});
    constexpr int kPages = 3;
    for (int n = 1; n <= kPages; ++n) {
        // Saved without a flip: both conversions start from the same bitmap, so which way up it
        // shows does not matter.
        ASSERT_TRUE(pelmora::image::SaveImageFile(PagePath(n), ColourPage(n), pelmora::image::ImageFormat::Bmp, {}));
        // The copies must be made before Convert, which may delete the page images it has used.
        // Their names do not start with the job's base name, so they are not pages of the job.
        ASSERT_TRUE(CopyFileW(PagePath(n).c_str(), (folder_ + L"\\whole_" + std::to_wstring(n)).c_str(), TRUE));
    }
    EXPECT_EQ(Convert(Quoted(base_) + L" " + std::to_wstring(kPages)), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"end");

    // These settings repeat by hand the values written to the registry above. If the two drift
    // apart, the files differ for a reason that has nothing to do with strips.
    converter::ConverterSettings settings;
    settings.outputFormat = c.format;
    settings.tiffCompression = converter::CompressionFromText(c.tiff);
    settings.colourMode = c.colour;
    pelmora::image::SaveOptions save;
    save.jpegQuality = converter::EffectiveJpegQuality(90);
    save.tiffCompression = settings.tiffCompression;
    const converter::OutputKind kind = converter::OutputKindOf(settings.outputFormat);
    for (int n = 1; n <= kPages; ++n) {
        const converter::ConvertedPage whole = converter::ConvertPage(
            folder_ + L"\\whole_" + std::to_wstring(n), settings, kind, save, converter::PageReading::Whole);
        ASSERT_TRUE(whole.encoded);
        pelmora::image::ByteBuffer written;
        // OutputPath supplies the file name, so the extension need not be repeated in the table of
        // cases.
        ASSERT_TRUE(pelmora::image::ReadWholeFile(converter::OutputPath(base_, n, kind), written)) << "page " << n;
        EXPECT_TRUE(std::vector<uint8_t>(written.data(), written.data() + written.size()) == whole.bytes)
            << "page " << n << " differs from the page converted whole";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, StreamedJob,
                         ::testing::Values(WholePageCase{"Jpeg", L"jpg", L"", L"24"},
                                           WholePageCase{"JpegGrey", L"jpg", L"", L"24g"},
                                           WholePageCase{"G4", L"tif", L"G4", L"24"},
                                           WholePageCase{"Lzw256Colours", L"tif", L"LZW", L"8"},
                                           WholePageCase{"JpegCompressedTiff", L"pdf", L"JPEG", L"24"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three calls that give no usable page count: no arguments, a base path alone, and a number too
// large for 32 bits. All exit with 0 and must leave the progress value from SetUp and the page
// image as they were.
TEST_F(ConverterJob, WithoutPageCountNothingIsTouched) {
    WritePages(1);
    RegAdd(L"file_format", L"png");
    EXPECT_EQ(Convert(L""), 0u);
    EXPECT_EQ(Convert(Quoted(base_)), 0u);
    EXPECT_EQ(Convert(Quoted(base_) + L" 99999999999"), 0u);
    EXPECT_EQ(ReadValue(L"progressflag"), L"apicall");
    EXPECT_TRUE(Exists(PagePath(1)));
}

TEST_F(ConverterJob, WithoutTheKeyNothingIsConvertedOrCreated) {
    WritePages(1);
    // Removes the key that SetUp has just created.
    RegDeleteKey();
    EXPECT_EQ(Convert(Quoted(base_) + L" 1"), 0u);
    RegistryKey key;
    // Opening must fail, as the converter may not create the key merely to report progress.
    EXPECT_FALSE(key.Open(HKEY_LOCAL_MACHINE, kKey, KEY_QUERY_VALUE));
    EXPECT_TRUE(Exists(PagePath(1)));  // no format configured: the page stays
}

}  // namespace
