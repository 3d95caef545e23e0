/*
 * Runs a table of handler replies through AcceptedSavedName with the real iconv decoder and
 * compares each result with the saved name expected, or with nullopt where the reply must count as
 * a failure.
 */
#include "activex/upload_control/blocks/block_reply.h"

#include <gtest/gtest.h>

#include "activex/core/multipart/iconv_text_decoder.h"

using namespace pelmora;

// Status 200 is required exactly, so 201 with a good name is refused. Line breaks go out wherever
// they stand and outer spaces are trimmed before the test for emptiness: " \r\n " shrinks to
// nothing and is refused. A "<" at any position refuses the body.
TEST(AcceptedSavedName, TakesAPlainNameAndRefusesEverythingElse) {
    struct Case {
        const char* what;
        const wchar_t* charset;
        int status;
        std::optional<std::string> body;
        std::optional<std::wstring> name;
    } const cases[] = {
        {"plain name", L"utf-8", 200, "2026/a.png", L"2026/a.png"},
        {"line breaks anywhere", L"utf-8", 200, "\r\nab\r\nc.png\r\n", L"abc.png"},
        {"spaces trimmed, inner kept", L"utf-8", 200, "  a b.png  ", L"a b.png"},
        {"tabs are not trimmed", L"utf-8", 200, "\ta.png", L"\ta.png"},
        {"name in the set", L"gb2312", 200, "\xCE\xC4.png", L"\u6587.png"},
        {"byte-order mark of UTF-8", L"utf-8", 200,
         "\xEF\xBB\xBF"
         "a.png",
         L"a.png"},
        {"html page", L"utf-8", 200, "<html>error</html>", std::nullopt},
        {"tag inside", L"utf-8", 200, "a<b", std::nullopt},
        {"empty body", L"utf-8", 200, "", std::nullopt},
        {"only blanks", L"utf-8", 200, " \r\n ", std::nullopt},
        {"no byte body", L"utf-8", 200, std::nullopt, std::nullopt},
        {"status 500", L"utf-8", 500, "a.png", std::nullopt},
        {"status 201", L"utf-8", 201, "a.png", std::nullopt},
        {"unknown set", L"no-such-set", 200, "a.png", std::nullopt},
    };
    const IconvTextDecoder decoder;
    for (const Case& c : cases) EXPECT_EQ(AcceptedSavedName(decoder, c.charset, c.status, c.body), c.name) << c.what;
}
