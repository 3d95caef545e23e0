// The pipeline as a whole: message pumping, outputs after a failing step, inputs shared with outputs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "activex/office/wordhtml/tests/word_html_fixtures.h"
#include "activex/office/wordhtml/word_html.h"

namespace pelmora {
namespace {

// Drives OptimizeWordHtml from request to style and body, through the overload that returns a
// result and the one that writes to two strings. The pumpMessages callback doubles as a probe:
// counting its calls shows how often control returns to the caller, and throwing from it stops the
// run at a known point. The other tests check that input and output may share a string, that a
// trailing NUL changes nothing, and that a very long style sheet gets through.
const wchar_t kStyle[] = L"p.MsoNormal {color:red;}";

TEST(Pipeline, PumpsMessagesAtTheStartAndBeforeTheBody) {
    int pumped = 0;
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = test::WordPage(kStyle, L"<p>x</p>");
    request.pumpMessages = [&] { ++pumped; };
    OptimizeWordHtml(request);
    EXPECT_EQ(pumped, 2);
}

TEST(Pipeline, AFailureDuringTheBodyLeavesTheStyleBlockAndNoBody) {
    int pumped = 0;
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = test::WordPage(kStyle, L"<p>x</p>");
    request.pumpMessages = [&] {
        // The first call, at the start, passes; the second comes when the style block is already
        // written and the body is not.
        if (++pumped == 2) throw std::runtime_error("page closed");
    };
    // Both strings start with old text, so the checks show that a failed run still replaces the
    // style and empties the body.
    std::wstring style = L"old style", body = L"old body";
    EXPECT_THROW(OptimizeWordHtml(request, style, body), std::runtime_error);
    EXPECT_EQ(style, L"<style>\r\np.MsoNormal {color:red;}\r\n</style>");
    EXPECT_EQ(body, L"");
}

TEST(Pipeline, TheBodyMayBeWrittenOverTheInputText) {
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = test::WordPage(kStyle, L"<p class=MsoNormal>x</p>");
    std::wstring style;
    // request.html is input and output at once, so the page must be read before the body string is
    // cleared or written.
    OptimizeWordHtml(request, style, request.html);
    EXPECT_EQ(request.html, L"<p class=MsoNormal>x</p>");
    EXPECT_EQ(style, L"<style>\r\np.MsoNormal {color:red;}\r\n</style>");
}

TEST(Pipeline, ClipboardTextWithItsTerminatingNulGivesTheSameResult) {
    WordHtmlRequest request;
    request.doFlag = L"paste";
    request.options = L"opt2eq:1";
    request.html = test::ReadFixture("word_paste/input.html");
    const WordHtmlResult plain = OptimizeWordHtml(request);
    // The NUL counts as part of the string's length, so it would show up in the comparison if it
    // reached the body.
    request.html.push_back(L'\0');
    const WordHtmlResult withNul = OptimizeWordHtml(request);
    EXPECT_EQ(withNul.body, plain.body);
    EXPECT_EQ(withNul.style, plain.style);
}

// Over a megabyte of rules: trimming the style text must not need engine state per character.
TEST(Pipeline, AStyleSheetOfMegabytesDoesNotExhaustTheEngine) {
    // The 70,000 rules come to 1,668,890 characters: 19 for each rule besides its number, and
    // 338,890 digits.
    std::wstring rules;
    for (int i = 0; i < 70000; ++i) rules += L"p.S" + std::to_wstring(i) + L" {margin:0cm;}\r\n";
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = test::WordPage(L"\r\n" + rules, L"<p>x</p>");
    const std::wstring style = OptimizeWordHtml(request).style;
    // The tags take 7 and 8 characters and the two line ends 4, which makes 19; the last rule's
    // own line end takes 2 off again.
    EXPECT_EQ(style.size(), rules.size() + 17);  // tags and line ends, less the last rule's line end
    // 29 is the opening tag with its line end, 9 characters, and the first rule with its own, 20.
    EXPECT_EQ(style.substr(0, 29), L"<style>\r\np.S0 {margin:0cm;}\r\n");
}

}  // namespace
}  // namespace pelmora
