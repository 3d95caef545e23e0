/*
 * Checks the text functions behind the upload modes with fixed inputs and expected strings. The
 * cases follow the order in which a run uses those functions: choose a pattern, cut the value out
 * of a match, turn it into a path, then put the server's address into the body. They need no
 * engine, files or network.
 */
#include <gtest/gtest.h>

#include "activex/core/regex/tests/pattern_fixtures.h"
#include "activex/core/upload/upload_modes.h"

using namespace pelmora;

TEST(UploadModes, PatternsAreTheOnesTheFixtureTableChecks) {
    EXPECT_STREQ(ReferencePattern(UploadMode::Local), PELMORA_LOCAL_FILE_REF);
    EXPECT_STREQ(ReferencePattern(UploadMode::Word), PELMORA_WORD_EXPORT_REF);
    EXPECT_STREQ(ReferencePattern(UploadMode::Excel), PELMORA_EXCEL_EXPORT_REF);
    EXPECT_STREQ(ReferencePattern(UploadMode::WordImage), PELMORA_ANY_SOURCE_REF);
    EXPECT_STREQ(ReferencePattern(UploadMode::PasteFileList), PELMORA_ANY_SOURCE_REF);
    // A mode without references gives an empty string rather than a null pointer, so callers can
    // pass the result on unchecked.
    EXPECT_STREQ(ReferencePattern(UploadMode::None), L"");
    EXPECT_STREQ(LocalAnchorPattern(), PELMORA_ANCHOR_CLEANUP);
}

TEST(UploadModes, NamesMapExactly) {
    EXPECT_EQ(UploadModeFromName(L"local"), UploadMode::Local);
    EXPECT_EQ(UploadModeFromName(L"pastefilelist"), UploadMode::PasteFileList);
    // Names compare with case, so "Local" falls through to None just as an empty name does.
    EXPECT_EQ(UploadModeFromName(L"Local"), UploadMode::None);
    EXPECT_EQ(UploadModeFromName(L""), UploadMode::None);
}

TEST(UploadModes, ValuesAndPathsOfReferences) {
    // The value keeps "|" and "%20" undecoded, because the same text is searched for again when
    // the body is rewritten.
    EXPECT_EQ(ReferenceValue(UploadMode::Local, L"\"file:///C|/a%20b.png\""), L"C|/a%20b.png");
    EXPECT_EQ(ReferenceValue(UploadMode::Word, L"src=\"x/y.png\""), L"x/y.png");
    EXPECT_EQ(DecodeLocalPath(L"C|/a%20b%2F%25.png"), L"C:/a b%2F%25.png");  // no other escape decoded
    const std::wstring work = L"C:\\T\\";
    EXPECT_EQ(LocalPathOfValue(UploadMode::Word, L"Pelmora_Temp_Word_Doc.files/image001.png", work),
              L"C:\\T\\Pelmora_Temp_Word_Doc.files\\image001.png");
    EXPECT_EQ(LocalPathOfValue(UploadMode::Excel, L"./a/b.png", work), L"C:\\T\\a\\b.png");
    EXPECT_EQ(LocalPathOfValue(UploadMode::Excel, L"Pelmora_Temp_ET.files/image001.png", work),
              L"C:\\T\\Pelmora_Temp_ET.files\\image001.png");
    // An absolute reference loses its 8-character prefix in either case, ignores the work folder
    // and keeps its forward slashes.
    EXPECT_EQ(LocalPathOfValue(UploadMode::Word, L"FILE:///C:/x/y.jpg", work), L"C:/x/y.jpg");
    EXPECT_EQ(LocalPathOfValue(UploadMode::WordImage, L"./a/b.png", work), L"./a/b.png");
    EXPECT_EQ(StoredName(L"C|/a%20b.png"), L"a%20b.png");
    EXPECT_EQ(StoredName(L"C:\\x/y\\z.png"), L"z.png");
    EXPECT_EQ(StoredName(L"z.png"), L"z.png");
}

TEST(UploadModes, RewritesEveryReferenceOfAValue) {
    EXPECT_EQ(RewriteReferences(UploadMode::Local, LR"("file:///C|/a.png" "File:///C|/a.png" "file:///c|/a.png")",
                                L"C|/a.png", L"/u/1.png"),
              LR"("/u/1.png" "/u/1.png" "file:///c|/a.png")");  // the path compares exactly
    // The address goes in literally, so "$1" is not taken as a group reference. "a/b.pngx" stays
    // because the closing quote must follow the value directly.
    EXPECT_EQ(RewriteReferences(UploadMode::Word, LR"(<img SRC="A/B.png"><img src="a/b.png"><img src="a/b.pngx">)",
                                L"a/b.png", L"/u/$1.png"),
              LR"(<img src="/u/$1.png"><img src="/u/$1.png"><img src="a/b.pngx">)");
    EXPECT_EQ(RewriteReferences(UploadMode::None, LR"(src="a.png")", L"a.png", L"/u"), LR"(src="a.png")");
}

TEST(UploadModes, LocalAnchorLinksAndReplyLineBreaks) {
    EXPECT_EQ(CleanLocalAnchorLinks(LR"(<a href="file:///C:/doc.htm#part">)"), LR"(<a href="#part">)");
    EXPECT_EQ(RemoveCrLfPairs(L"a\r\nb\rc\nd\r\n\r\n"), L"ab\rc\nd");
    // Removing the inner pair leaves a new "\r\n" behind, which stays: the text is passed over
    // once, not until no pair is left.
    EXPECT_EQ(RemoveCrLfPairs(L"\r\r\n\n"), L"\r\n");
}
