// The "any character" group of the page clean-up, "([^a]|a)*?", over texts of 16 M characters:
// no engine limit ends the call, and matches and groups are those of a short text. (Written
// as Boost would read it, the group gave up after about 750 000 characters.) Each test scans
// the long text two or three times, a few seconds under the sanitizers.
#include <gtest/gtest.h>

#include <string>

#include "activex/core/regex/reg_exp.h"

using namespace pelmora;

namespace {

constexpr size_t kSixteenMega = 16 * 1024 * 1024;

// Text of `size` characters with line breaks, tags, and the letter the idiom names in both cases.
std::wstring Filler(size_t size) {
    std::wstring text = L"if (a < b) { A = \"<b>x</b>\"; }\r\n";
    while (text.size() < size) text += text;
    text.resize(size);
    return text;
}

}  // namespace

TEST(LongText, ScriptsAndCommentsAcrossSixteenMegaCharacters) {
    // A page head: many small scripts and comments, one script and one comment of 6 M characters
    // each; what stays is known piece by piece.
    const std::wstring big = Filler(6 * 1024 * 1024);
    std::wstring head, kept;
    auto keep = [&](const std::wstring& piece) { head += piece, kept += piece; };
    keep(L"<head>\r\n");
    head += L"<script type=\"text/javascript\">" + big + L"</script>";
    for (int i = 0; head.size() < 10 * 1024 * 1024; ++i) {
        keep(L"<meta name=\"m" + std::to_wstring(i) + L"\" content=\"a\">\r\n");
        head += L"<SCRIPT src=\"s.js\"></SCRIPT><!-- A\r\n<b>-->";
        head += L"<script>var s = '<!-- -->';\r\n</script>";
    }
    head += L"<!--" + big + L"-->";
    keep(L"<title>a</title>\r\n</head>");
    ASSERT_GT(head.size(), kSixteenMega);

    const std::wstring noScripts = RegReplace(head, L"<script[^>]*?>([^a]|a)*?</script>", L"");
    EXPECT_EQ(RegReplace(noScripts, L"<!--([^a]|a)*?-->", L""), kept);
}

TEST(LongText, GroupCaptureOverSixteenMegaCharacters) {
    const std::wstring inner = Filler(kSixteenMega) + L"Z";
    const std::wstring text = L"<style type=\"text/css\">" + inner + L"</style>\r\n<style></style><style>q</style>";
    // The group holds the last character of its repetition, and takes no part after none.
    EXPECT_EQ(RegSubMatch(text, L"<style.*?>([^a]|a)+?</style>", 0), L"Z");
    EXPECT_EQ(RegReplace(text, L"<style[^>]*>([^a]|a)*?</style>", L"[$1]"), L"[Z]\r\n[][q]");
}

TEST(LongText, TestOverSixteenMegaCharacters) {
    const std::wstring open = L"x<!--" + Filler(kSixteenMega);
    EXPECT_TRUE(RegTest(L"<!--([^a]|a)*?-->", open + L"-->"));
    EXPECT_FALSE(RegTest(L"<!--([^a]|a)*?-->", open));  // the lazy scan runs to the end and fails
}

TEST(LongText, ReplaceAllOverSixteenMegaCharacters) {
    // The first pass leaves "<!---->", the second removes it, the third changes nothing.
    EXPECT_EQ(RegReplaceAll(L"x<!-<!--" + Filler(kSixteenMega) + L"-->--->y", L"<!--([^a]|a)*?-->", L""), L"xy");
}

TEST(LongText, GreedyGroupsOverSixteenMegaCharacters) {
    const std::wstring body = Filler(kSixteenMega);
    // Trimming blanks around the whole text.
    EXPECT_EQ(RegReplace(L" \r\n\t<" + body + L">\r\n ", L"\\s*([^\\s](?:[^a]|a)+[^\\s])\\s*", L"$1"),
              L"<" + body + L">");
    // A header value at the end of the text, everything around it dropped.
    EXPECT_EQ(RegReplace(body + L"\r\nStartHTML:0097\r\n", L"(?:[^a]|a)*?StartHTML:([^\\r\\n]+)(?:[^a]|a)+", L"$1"),
              L"0097");
}
