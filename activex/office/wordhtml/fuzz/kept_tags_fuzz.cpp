// The one-pass kept-tags step against the pattern it replaces, with the word lists the clean-ups
// build, on text made of tag pieces: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/kept_tags.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",  L">",    L"/",  L"p",      L"P",      L"br",  L"BR", L"img",   L"table",
                                  L"tr", L"td",   L"th", L"sub",    L"sup",    L"pre", L"b",  L"body",  L"div",
                                  L" ",  L"\r\n", L"x",  L"\u017f", L"\u212a", L"'",   L"=",  L"<!-- ", L"-->"};

const wchar_t* const kWordLists[] = {L"p|/p|br", L"p|/p|br|img|table|tr|td|th|/table|/tr|/td|/th|sub|sup|/sub|/sup",
                                     L"table|tr|td|th|/table|/tr|/td|/th|img"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const wchar_t* words = kWordLists[data[0] % (sizeof kWordLists / sizeof *kWordLists)];
    const std::wstring text = pelmora::test::TextFromPieces(data + 1, size - 1, kPieces);
    const auto expected = pelmora::test::ReferenceAnswer([&] {
        return pelmora::test::BeforeUnclosedTail(
            text, [&](const std::wstring& head) { return pelmora::test::KeepOnlyTagsByPattern(head, words); });
    });
    if (expected && pelmora::RemoveTagsNotStartingWith(text, words) != *expected) std::abort();
    return 0;
}
