// Names, tags and the page walk of the document converters.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "activex/office/word/word_files.h"

namespace pelmora {
namespace {

// The option's name is matched without case and spaces around its value are dropped, but the value
// itself is compared with case: " png " is kept while "PNG" falls back to "jpg". "png:x" also
// falls back, because the whole rest counts as the value.
TEST(PictureType, OnlyExactGifOrPngAreKept) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"imgtype:png", L"png"},
        {L"imgtype:gif", L"gif"},
        {L"mode:html;IMGTYPE: png ", L"png"},
        {L"imgtype:PNG", L"jpg"},
        {L"imgtype:bmp", L"jpg"},
        {L"imgtype:jpg", L"jpg"},
        {L"", L"jpg"},
        {L"imgtype:png:x", L"jpg"},
    };
    // The length of the option text is printed on failure to show which case it was.
    for (const auto& [options, type] : cases) EXPECT_EQ(PictureType(options), type) << std::wstring(options).size();
}

TEST(ImageTag, QuotesThePathAndEndsWithALineBreak) {
    EXPECT_EQ(ImageTag(L"C:\\Users\\a b\\Pelmora\\20240301101500123001.jpg"),
              L"<img src=\"C:\\Users\\a b\\Pelmora\\20240301101500123001.jpg\" border=0><br>");
}

TEST(FileNames, ExportPageAndClipboardNames) {
    const std::wstring folder = L"C:\\Temp\\Pelmora\\";
    const std::wstring stamp = L"20240301101500123";
    EXPECT_EQ(WordExportFileName(folder), L"C:\\Temp\\Pelmora\\Pelmora_Temp_Word_Doc.html");
    EXPECT_EQ(PageImageFileName(folder, stamp, 1, L"png"), L"C:\\Temp\\Pelmora\\20240301101500123001.png");
    EXPECT_EQ(PageImageFileName(folder, stamp, 42, L"jpg"), L"C:\\Temp\\Pelmora\\20240301101500123042.jpg");
    EXPECT_EQ(ClipboardPictureFileName(folder, stamp, L"gif"), L"C:\\Temp\\Pelmora\\20240301101500123.gif");
}

TEST(FileNames, PagesBeyond999KeepAllTheirDigits) {
    std::set<std::wstring> names;
    // The set drops duplicates, so 1200 entries prove that no page would overwrite another's file.
    // Cutting numbers to three digits would make page 1000 collide with others.
    for (int32_t page = 1; page <= 1200; ++page) names.insert(PageImageFileName(L"w\\", L"T", page, L"jpg"));
    EXPECT_EQ(names.size(), 1200u);
    EXPECT_EQ(PageImageFileName(L"w\\", L"T", 1000, L"jpg"), L"w\\T1000.jpg");
    EXPECT_EQ(PageImageFileName(L"w\\", L"T", 999, L"jpg"), L"w\\T999.jpg");
}

TEST(ClipboardPicture, PageCopiesPreferTheMetafilePastedPicturesTheBitmap) {
    // Builds the clipboard query from a list of formats. The inner function keeps its own copy of
    // the list, since the outer parameter is gone by the time it is called.
    auto holding = [](std::vector<uint32_t> present) {
        return [present](uint32_t format) {
            for (uint32_t p : present) {
                if (p == format) return true;
            }
            return false;
        };
    };
    using Use = ClipboardPictureUse;
    // The list's order plays no part: 2 comes first in it, yet a page copy takes 14.
    EXPECT_EQ(PickClipboardPicture(Use::PageCopy, holding({2, 14, 3})), 14u);
    EXPECT_EQ(PickClipboardPicture(Use::PastedPicture, holding({2, 14, 3})), 2u);
    EXPECT_EQ(PickClipboardPicture(Use::PageCopy, holding({2, 3})), 2u);
    EXPECT_EQ(PickClipboardPicture(Use::PastedPicture, holding({14, 3})), 14u);
    EXPECT_EQ(PickClipboardPicture(Use::PageCopy, holding({3})), 3u);
    // Formats 1 and 13 are in neither order, so a clipboard without a picture gives none.
    EXPECT_EQ(PickClipboardPicture(Use::PastedPicture, holding({1, 13})), std::nullopt);
}

// The selection positions an application answers, page by page, replayed through the walk.
std::vector<PageWalk::Range> Walk(int32_t start, int32_t end, const std::vector<int32_t>& selectionEnds) {
    PageWalk walk(start, end);
    std::vector<PageWalk::Range> pages;
    size_t next = 0;
    // The limit of 100 pages turns a walk that never ends into a failed comparison instead of a
    // hanging test.
    while (walk.HasNextPage() && pages.size() < 100) {
        // When the answers run out the last one repeats, like an application whose selection stays
        // on the last page.
        const int32_t selectionEnd = next < selectionEnds.size() ? selectionEnds[next++] : selectionEnds.back();
        pages.push_back(walk.PageUntil(selectionEnd));
        walk.NextPageStartsAt(selectionEnd);
    }
    return pages;
}

TEST(PageWalk, EachPageRunsToTheNextPageStartAndTheLastToTheDocumentEnd) {
    using R = PageWalk::Range;
    // The third answer, 200, is not past the page start of 200, so that page runs to the document
    // end at 300.
    EXPECT_EQ(Walk(0, 300, {100, 200, 200}), (std::vector<R>{{0, 100}, {100, 200}, {200, 300}}));
    EXPECT_EQ(Walk(0, 50, {0}), (std::vector<R>{{0, 50}}));
    EXPECT_TRUE(Walk(7, 7, {7}).empty());
    // Here the second answer is the document end itself, so the walk stops without needing a
    // repeated position.
    EXPECT_EQ(Walk(0, 300, {100, 300}), (std::vector<R>{{0, 100}, {100, 300}}));
}

TEST(PageWalk, ASelectionThatMovesBackEndsTheWalk) {
    using R = PageWalk::Range;
    // The 40 lies before the page start of 100, so the page is stretched to 300 and the walk ends;
    // the last two answers are not used.
    EXPECT_EQ(Walk(0, 300, {100, 40, 100, 40}), (std::vector<R>{{0, 100}, {100, 300}}));
}

}  // namespace
}  // namespace pelmora
