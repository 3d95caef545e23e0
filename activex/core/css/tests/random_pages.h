#pragma once
// Random style sheets and HTML built from the pieces the inliners' steps look for, the same
// every run: the tests that hold a one-pass form to the patterns it stands for.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "activex/core/regex/reg_exp.h"

namespace pelmora::test {

inline std::vector<std::wstring> SheetPieces() {
    return {L"p",     L"P",       L"td",      L".x",     L".X",     L"p.x",     L"td.y",     L".y",      L"#i",
            L"h1",    L"div p",   L"a:hover", L"{",      L"}",      L",",       L" ",        L"\t",      L"\r\n",
            L"a:1",   L"b:\"q\"", L";",       L"=",      L"<",      L">",       L"$1",       L"<style>", L"</style>",
            L"p.x.y", L".x y",    L"{c:2}",   L"{d:3;}", L"p{e:4}", L".x{f:5}", L"td.y{g:6}"};
}

inline std::vector<std::wstring> HtmlPieces() {
    return {L"<",
            L">",
            L"<p",
            L"<P",
            L"<td",
            L"<h1",
            L"<div",
            L" ",
            L"\t",
            L"class",
            L"style",
            L"=",
            L"'",
            L"\"",
            L"x",
            L"y",
            L"X",
            L"a:1",
            L";",
            L"RIRADIRARAR",
            L"text",
            L" p",
            L"<p class=x>",
            L" class=\"y\"",
            L" style='a:\"b\"'",
            L"</p>",
            L"<td class='y' style=\"c\">",
            L" CLASS = x ",
            L" style = 'q' ",
            L"\r\n"};
}

inline std::vector<std::wstring> Joined(std::vector<std::wstring> pieces, const std::vector<std::wstring>& more) {
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
}

// `rounds` random pages of up to 12 sheet pieces and 30 HTML pieces: `onePass` must give the text
// of `reference` wherever the pattern engine answers for that. Answers how many were compared.
template <typename OnePass, typename Reference>
int CompareOnRandomPages(uint32_t seed, int rounds, const std::vector<std::wstring>& sheetPieces,
                         const std::vector<std::wstring>& htmlPieces, OnePass onePass, Reference reference) {
    std::mt19937 random(seed);
    auto pick = [&](const std::vector<std::wstring>& pieces, int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        return text;
    };
    int compared = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::wstring css = pick(sheetPieces, 1 + static_cast<int>(random() % 12));
        const std::wstring html = pick(htmlPieces, 1 + static_cast<int>(random() % 30));
        std::wstring expected;
        try {
            expected = reference(html, css);
        } catch (const RegExpError&) {
            continue;  // the engine gave up on the patterns
        }
        const std::wstring found = onePass(html, css);
        EXPECT_EQ(found, expected) << "css: " << ::testing::PrintToString(css)
                                   << "\nhtml: " << ::testing::PrintToString(html);
        if (found != expected) break;
        ++compared;
    }
    return compared;
}

}  // namespace pelmora::test
