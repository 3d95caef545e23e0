#include <gtest/gtest.h>

#include "activex/core/general/option_string.h"

using namespace pelmora;

struct OptionCase {
    const wchar_t* text;
    const wchar_t* key;
    const wchar_t* expected;
};

TEST(GetOption, ParsesPairsByTheRules) {
    const OptionCase cases[] = {
        {L"mode:html;api:0", L"api", L"0"},
        {L"mode:html;api:0", L"API", L"0"},                 // keys ignore case
        {L"mode:html;api:0", L"printimage", L"<default>"},  // missing key
        {L" Mode : HTML ;", L"mode", L"HTML"},              // both parts trimmed, value case kept
        {L"url:a:b", L"url", L"<default>"},                 // a second ":" drops the piece
        {L"a:1;a:2", L"a", L"1"},                           // first match wins
        {L"", L"a", L"<default>"},
        {L"x;a:;b:2", L"a", L""},                 // empty value is a value
        {L"a:1", L" a", L"<default>"},            // the key argument is not trimmed
        {L"\tmode:html", L"mode", L"<default>"},  // only spaces are trimmed
    };
    for (const OptionCase& c : cases)
        EXPECT_EQ(GetOption(c.text, c.key, L"<default>"), c.expected) << c.text << " / " << c.key;
}
