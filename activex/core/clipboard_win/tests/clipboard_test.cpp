// The system clipboard under a real display: formats, HTML blocks, file lists, the flag string.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "activex/core/clipboard_win/clipboard.h"
#include "activex/core/clipboard_win/clipboard_questions.h"
#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// All tests share the one system clipboard, so each starts and ends with it empty; tests run at
// the same time would disturb each other.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { EmptyTheClipboard(); }
    void TearDown() override { EmptyTheClipboard(); }
};

// S_OK means that the step threw nothing; exceptions other than WinError pass through and fail the
// test.
HRESULT CodeOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const WinError& error) {
        return error.code();
    }
    return S_OK;
}

// Holds the clipboard open from another thread, as another program would, until released.
class ClipboardHolder {
public:
    // Returns only after the thread has tried to open the clipboard, so a test can check opened()
    // at once. opened_ is written before ready_, which is what the constructor waits for.
    ClipboardHolder() {
        thread_ = std::thread([this] {
            // A message-only window gives the holder a window of its own to open the clipboard
            // with, which makes later opens from the test fail.
            const UniqueWindow window(
                CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
            const ClipboardScope clipboard(window.get());  // closed before its window goes
            opened_ = static_cast<bool>(clipboard);
            ready_ = true;
            while (!release_) Sleep(5);
        });
        while (!ready_) Sleep(5);
    }
    // Joining waits until the thread has closed the clipboard and destroyed its window, which has
    // to happen on the thread that created it.
    ~ClipboardHolder() {
        release_ = true;
        thread_.join();
    }
    bool opened() const { return opened_; }

private:
    // Started in the constructor's body, when the flags declared after it are already initialized;
    // the thread reads and writes them.
    std::thread thread_;
    std::atomic<bool> ready_{false}, release_{false}, opened_{false};
};

}  // namespace

TEST_F(ClipboardTest, EmptyClipboardGivesAllZeroFlags) {
    EXPECT_EQ(ClipboardFlag(), L"0|0|0|0|0|0");
    EXPECT_EQ(GetClipboardHTML(), L"");
    // Filled beforehand to show that a false answer leaves the caller's list alone.
    std::vector<std::wstring> files{L"unchanged"};
    EXPECT_FALSE(ReadClipboardFileList(files));
    EXPECT_EQ(files, std::vector<std::wstring>{L"unchanged"});
}

TEST_F(ClipboardTest, HtmlBlockIsReadAsBytesAndEndsAtItsTerminator) {
    const std::string page =
        "<html><body>\xE4\xB8\xAD\xE6\x96\x87 <!--StartFragment-->caf\xC3\xA9<!--EndFragment--></body></html>";
    const std::string block = HtmlClipboardBlockFor(page, "http://example.test/a/b.html");
    {
        // The inner block ends the writer before the questions below, which open the clipboard
        // themselves.
        ClipboardWriter writer;
        // Programs leave bytes after the terminator; they are no part of the text.
        ASSERT_TRUE(writer.Format(L"HTML Format", block + std::string("\0junk", 5)));
    }
    const std::string bytes = GetClipboardHtmlBytes();
    // Only the known bytes are compared, because the memory block may be larger than what was
    // asked for.
    EXPECT_EQ(bytes.substr(0, block.size() + 1), block + '\0');
    const std::wstring text = GetClipboardHTML();
    EXPECT_EQ(text.find(L'\0'), std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 7), L"</html>");
    EXPECT_NE(text.find(L"\u4E2D\u6587 <!--StartFragment-->caf\u00E9"), std::wstring::npos);
    EXPECT_EQ(ClipboardFlag(), L"0|0|0|0|1|0");
}

TEST_F(ClipboardTest, FlagFieldsFollowTheFormatsPresent) {
    struct Case {
        const char* name;
        std::function<bool(ClipboardWriter&)> put;
        const wchar_t* flag;
    };
    // Each row puts one format, so one digit at most is set; the three picture formats share the
    // first. The last row has an HTML format holding a lone NUL, which decodes to "" and leaves
    // its digit at 0.
    const Case cases[] = {
        {"bitmap", [](ClipboardWriter& w) { return w.Bitmap(); }, L"1|0|0|0|0|0"},
        {"enhanced metafile", [](ClipboardWriter& w) { return w.EnhancedMetafile(); }, L"1|0|0|0|0|0"},
        {"metafile picture", [](ClipboardWriter& w) { return w.MetafilePicture(); }, L"1|0|0|0|0|0"},
        {"plain text", [](ClipboardWriter& w) { return w.Text(L"words"); }, L"0|1|0|0|0|0"},
        {"rich text", [](ClipboardWriter& w) { return w.Format(L"Rich Text Format", "{\\rtf1 x}"); }, L"0|0|1|0|0|0"},
        {"files", [](ClipboardWriter& w) { return w.Files({L"C:\\a.jpg"}); }, L"0|0|0|1|0|0"},
        {"empty HTML block", [](ClipboardWriter& w) { return w.Format(L"HTML Format", std::string(1, '\0')); },
         L"0|0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        {
            ClipboardWriter writer;
            ASSERT_TRUE(c.put(writer)) << c.name;
        }
        EXPECT_EQ(ClipboardFlag(), c.flag) << c.name;
    }
}

TEST_F(ClipboardTest, SourceFieldTellsTheCopyingApplication) {
    struct Case {
        const wchar_t* format;
        std::string data;
        const wchar_t* source;
    };
    // The rest of a link block after the class name: a path and an item, each ended by a NUL, and
    // a last NUL. The length is given because the literal would otherwise stop at its first byte,
    // a NUL.
    const std::string tail("\0C:\\doc\\a.doc\0item\0\0", 20);
    // Near misses sit beside the matches: "Word.Documen" and "Kingsoft E" are each one letter
    // short of their prefix.
    const Case cases[] = {
        {L"OwnerLink", "Word.Document.8" + tail, L"1"},
        {L"ObjectLink", "Word.Document.12" + tail, L"1"},
        {L"ObjectLink", "Excel.Sheet.8" + tail, L"2"},
        {L"OwnerLink", "Excel.Sheet.12" + tail, L"2"},
        {L"OwnerLink", "word.document.8" + tail, L"0"},  // the link text is compared exactly
        {L"OwnerLink", "Word.Documen" + tail, L"0"},
        {L"OwnerLink", "Paint.Picture" + tail, L"0"},
        {L"Kingsoft WPS 9.0 Format", "x", L"3"},
        {L"kingsoft wps writer", "x", L"3"},  // format names are compared without case
        {L"Kingsoft ET 9.0 Format", "x", L"4"},
        {L"Kingsoft E", "x", L"0"},
    };
    for (const Case& c : cases) {
        {
            ClipboardWriter writer;
            ASSERT_TRUE(writer.Format(c.format, c.data));
        }
        const std::wstring flag = ClipboardFlag();
        EXPECT_EQ(flag.substr(flag.size() - 1), c.source) << c.format << " " << c.data.c_str() << " -> " << flag;
    }
}

TEST_F(ClipboardTest, WordLinkWinsOverAWpsFormat) {
    {
        ClipboardWriter writer;
        // Put first, so the Word link wins by the order of the tests in SourceApplicationCode and
        // not by its place on the clipboard.
        ASSERT_TRUE(writer.Format(L"Kingsoft WPS 9.0 Format", "x"));
        ASSERT_TRUE(writer.Format(L"OwnerLink", std::string("Word.Document.8\0\0", 17)));
    }
    EXPECT_EQ(ClipboardFlag().back(), L'1');
}

TEST_F(ClipboardTest, FileListComesBackWholeInOrdinalOrder) {
    {
        ClipboardWriter writer;
        // Written out of order. By code unit the sorted list runs A (0x41), a (0x61), b (0x62),
        // then the Cyrillic name (0x0444) and the Chinese one (0x7167), so a capital comes before
        // its small letter.
        ASSERT_TRUE(writer.Files({L"C:\\b.jpg", L"C:\\\u7167\u7247\\\u56FE.jpg", L"C:\\A.jpg",
                                  L"C:\\\u0444\u043E\u0442\u043E.png", L"C:\\a.jpg"}));
    }
    std::vector<std::wstring> files;
    ASSERT_TRUE(ReadClipboardFileList(files));
    const std::vector<std::wstring> expected{L"C:\\A.jpg", L"C:\\a.jpg", L"C:\\b.jpg",
                                             L"C:\\\u0444\u043E\u0442\u043E.png", L"C:\\\u7167\u7247\\\u56FE.jpg"};
    EXPECT_EQ(files, expected);
}

TEST_F(ClipboardTest, LongNonAnsiNamesAreNotCut) {
    // Each name is longer than the narrow path limit in any double-byte code page.
    std::vector<std::wstring> names;
    // The first differing character rises with i, from 0x4E00 to 0x4E3B, so the names are already
    // in ordinal order and can be compared with the sorted answer as they stand.
    for (int i = 0; i < 60; ++i)
        names.push_back(L"C:\\" + std::wstring(140, static_cast<wchar_t>(0x4E00 + i)) + L"\\" + std::to_wstring(i) +
                        L".jpg");
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Files(names));
    }
    std::vector<std::wstring> files;
    ASSERT_TRUE(ReadClipboardFileList(files));
    EXPECT_EQ(files, names);
}

TEST_F(ClipboardTest, ReadingWithoutOpeningFails) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Files({L"C:\\a.jpg"}));
    }
    Clipboard clipboard;
    std::vector<std::wstring> files;
    // Both readers reach CheckOpen through MemoryHandle, so they throw although a file list is
    // present.
    EXPECT_EQ(CodeOf([&] { clipboard.GetFileList(files); }), kClipboardNotOpen);
    std::string bytes;
    EXPECT_EQ(CodeOf([&] { clipboard.GetBinaryData(CF_HDROP, bytes); }), kClipboardNotOpen);
    clipboard.Open();
    EXPECT_TRUE(clipboard.GetFileList(files));
    clipboard.Close();
    EXPECT_FALSE(clipboard.IsOpen());
}

TEST_F(ClipboardTest, ClipboardHeldByAnotherWindowFailsTheQuestion) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Files({L"C:\\a.jpg"}));
    }
    // Comes after the writer has closed the clipboard, and is destroyed at the end of the body,
    // before TearDown needs the clipboard.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.opened());
    Clipboard clipboard;
    EXPECT_EQ(CodeOf([&] { clipboard.GetCurrentFormats(); }), kClipboardOpenFailed);
    EXPECT_TRUE(clipboard.formats().empty());
    EXPECT_EQ(CodeOf([] { GetClipboardHTML(); }), kClipboardOpenFailed);
    // The availability tests pass even now; it is the HTML question that opens the clipboard and
    // throws.
    EXPECT_EQ(CodeOf([] { ClipboardFlag(); }), kClipboardOpenFailed);
    std::vector<std::wstring> files;
    EXPECT_FALSE(ReadClipboardFileList(files)) << "the file list answers false rather than failing";
}

TEST_F(ClipboardTest, FormatsAreListedWithTheirNames) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(L"HTML Format", "x"));
        ASSERT_TRUE(writer.Files({L"C:\\a.jpg"}));
    }
    Clipboard clipboard;
    // A lower bound only, so formats beyond the two written do not break the test.
    ASSERT_GE(clipboard.GetCurrentFormats(), 2u);
    EXPECT_FALSE(clipboard.IsOpen());
    EXPECT_NE(clipboard.FormatIdForName(nullptr, L"HTML Format"), 0u);
    // This name comes from the fixed table and not from the system, which registers no name for
    // CF_HDROP.
    EXPECT_EQ(clipboard.FormatIdForName(nullptr, L"File List"), static_cast<UINT>(CF_HDROP));
    EXPECT_EQ(clipboard.FormatIdForName(nullptr, L"html format"), 0u) << "names are matched exactly";
    EXPECT_EQ(clipboard.FormatNameAt(1), clipboard.formats()[0].name);
    // The two positions just outside the list; the first valid one is 1, which answers
    // formats()[0].
    EXPECT_EQ(CodeOf([&] { clipboard.FormatIdAt(0); }), kSubscriptOutOfRange);
    EXPECT_EQ(CodeOf([&] { clipboard.FormatIdAt(clipboard.formats().size() + 1); }), kSubscriptOutOfRange);

    EXPECT_EQ(Clipboard::FormatName(CF_TEXT), L"Text");
    EXPECT_EQ(Clipboard::FormatName(CF_HDROP), L"File List");
    EXPECT_EQ(Clipboard::FormatName(CF_LOCALE), L"");
    EXPECT_EQ(Clipboard::FormatName(Clipboard::AddFormat(L"Pelmora Test Format")), L"Pelmora Test Format");
    EXPECT_EQ(Clipboard::AddFormat(L""), 0u);
}

TEST_F(ClipboardTest, FormatTextIsTheWholeBlockDecoded) {
    {
        ClipboardWriter writer;
        // The 21 bytes are the 13 of the class name, a NUL, the 5 of Book1 and two NULs. They all
        // come back as characters, unlike HTML text, which stops at the first NUL.
        ASSERT_TRUE(writer.Format(L"ObjectLink", std::string("Excel.Sheet.8\0Book1\0\0", 21)));
    }
    EXPECT_EQ(GetClipboardFormatText(L"ObjectLink"), std::wstring(L"Excel.Sheet.8\0Book1\0\0", 21));
    EXPECT_EQ(GetClipboardFormatText(L"OwnerLink"), L"");
    EXPECT_TRUE(HasClipboardFormatPrefix(L"objectl"));
    EXPECT_FALSE(HasClipboardFormatPrefix(L"ObjectLinkX"));
}

TEST_F(ClipboardTest, CountAndListedFormatsFollowTheClipboardAsLastAsked) {
    EXPECT_EQ(Clipboard::FormatCount(), 0u);
    const UINT page = Clipboard::AddFormat(L"Pelmora Test Page");
    const UINT other = Clipboard::AddFormat(L"Pelmora Test Other");
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(page, "x"));
        ASSERT_TRUE(writer.Files({L"C:\\a.jpg"}));
    }
    Clipboard clipboard;
    // A snapshot: HasCurrentFormat answers from it until the next listing, while FormatCount asks
    // the system each time. After the second write the count is 1 at once, yet the list still
    // holds the old page.
    const size_t listed = clipboard.GetCurrentFormats();
    EXPECT_EQ(Clipboard::FormatCount(), listed);
    EXPECT_TRUE(clipboard.HasCurrentFormat(page));
    EXPECT_TRUE(clipboard.HasCurrentFormat(CF_HDROP));
    EXPECT_FALSE(clipboard.HasCurrentFormat(other));

    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(other, "y"));
    }
    EXPECT_TRUE(clipboard.HasCurrentFormat(page)) << "the list is the one of the last GetCurrentFormats";
    EXPECT_FALSE(clipboard.HasCurrentFormat(other));
    EXPECT_EQ(Clipboard::FormatCount(), 1u);
    clipboard.GetCurrentFormats();
    EXPECT_FALSE(clipboard.HasCurrentFormat(page));
    EXPECT_TRUE(clipboard.HasCurrentFormat(other));
}

TEST_F(ClipboardTest, DataIsAvailableOnlyForAFormatOfExactlyThatName) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(L"Pelmora Test Page", "x"));
    }
    Clipboard clipboard;
    EXPECT_TRUE(clipboard.IsDataAvailableForFormatName(nullptr, L"Pelmora Test Page"));
    EXPECT_FALSE(clipboard.IsOpen());
    EXPECT_FALSE(clipboard.IsDataAvailableForFormatName(nullptr, L"pelmora test page"));
    EXPECT_FALSE(clipboard.IsDataAvailableForFormatName(nullptr, L"Pelmora Test Absent"));
    EXPECT_FALSE(clipboard.IsDataAvailableForFormatName(nullptr, L""));

    // The format is still present, so the failure below comes from the clipboard being held and
    // not from absent data.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.opened());
    EXPECT_EQ(CodeOf([&] { clipboard.IsDataAvailableForFormatName(nullptr, L"Pelmora Test Page"); }),
              kClipboardOpenFailed);
}

TEST_F(ClipboardTest, TextDataIsStoredInTheSystemCodePageWithAFinalZero) {
    const UINT format = Clipboard::AddFormat(L"Pelmora Test Narrow Text");
    const std::wstring text = L"caf\u00E9 \u6587 100%";
    {
        ClipboardWriter writer;
        EXPECT_FALSE(writer.clipboard().SetTextData(format, L""));
        ASSERT_TRUE(writer.clipboard().SetTextData(format, text));
        ASSERT_TRUE(writer.clipboard().SetTextData(CF_TEXT, L"caf\u00E9"));
    }
    Clipboard clipboard;
    clipboard.Open();
    std::string bytes;
    ASSERT_TRUE(clipboard.GetBinaryData(format, bytes));
    // Converted with the same call as SetTextData uses, because the expected bytes depend on the
    // code page of the machine.
    const std::string narrow = WideToMultiByte(text, CP_ACP);
    ASSERT_FALSE(narrow.empty());
    EXPECT_EQ(bytes.substr(0, narrow.size() + 1), narrow + '\0');
    // The system reads CF_TEXT in its code page: the same text comes back as Unicode text.
    std::wstring unicode;
    ASSERT_TRUE(clipboard.GetTextData(CF_UNICODETEXT, unicode));
    EXPECT_EQ(unicode, L"caf\u00E9");
    clipboard.Close();
    EXPECT_EQ(CodeOf([&] { clipboard.SetTextData(format, text); }), kClipboardNotOpen);
}

TEST_F(ClipboardTest, MemoryBlockBelongsToTheClipboardOnlyWhenItTakesIt) {
    const UINT format = Clipboard::AddFormat(L"Pelmora Test Block");
    const auto block = [](const std::string& bytes) {
        UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
        // The lock ends on return, so the caller gets an unlocked block to hand to the clipboard.
        const GlobalLockScope data(memory.get());
        if (data) std::memcpy(data.data(), bytes.data(), bytes.size());
        return memory;
    };
    // A block that was freed is no handle of the process any more.
    const auto freed = [](HGLOBAL handle) { return GlobalFlags(handle) == GMEM_INVALID_HANDLE; };

    UniqueHGlobal taken = block("taken");
    // Kept as a plain handle, because the owner is empty after the move and the block must still
    // be tested.
    const HGLOBAL takenHandle = taken.get();
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.clipboard().SetClipboardMemoryHandle(format, std::move(taken)));
        EXPECT_FALSE(freed(takenHandle)) << "the block the clipboard took is its own";
        // An empty owner is refused before SetClipboardData is called, so the block taken above
        // stays in place.
        EXPECT_FALSE(writer.clipboard().SetClipboardMemoryHandle(format, UniqueHGlobal()));
    }
    Clipboard clipboard;
    clipboard.Open();
    std::string bytes;
    ASSERT_TRUE(clipboard.GetBinaryData(format, bytes));
    EXPECT_EQ(bytes, "taken");
    clipboard.Close();

    UniqueHGlobal refused = block("refused");
    const HGLOBAL refusedHandle = refused.get();
    // Shows first that the handle is live, or the check for a freed one would prove nothing.
    ASSERT_FALSE(freed(refusedHandle));
    // The owner moves into the parameter, and the exception destroys that parameter and so frees
    // the block.
    EXPECT_EQ(CodeOf([&] { clipboard.SetClipboardMemoryHandle(format, std::move(refused)); }), kClipboardNotOpen);
    EXPECT_TRUE(freed(refusedHandle)) << "a block the clipboard did not take is freed";
}
