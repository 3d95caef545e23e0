// The one-pass blank tidying inside tags against the patterns it replaces, on text made of tag
// pieces and every kind of white space: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/tag_blanks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",  L">",  L"<p",     L"</p",    L"p",      L" ",      L"  ",     L"\t",
                                  L"\r", L"\n", L"\u00a0", L"\u2028", L"\u3000", L"\u200b", L"x",      L"=",
                                  L"'",  L"_",  L"1",      L"\u212a", L"-",      L"<b",     L"\u1680", L"\u180e"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    const auto expected = pelmora::test::ReferenceAnswer(
        [&] { return pelmora::test::BeforeUnclosedTail(text, pelmora::test::TightenTagBlanksByPattern); });
    if (expected && pelmora::TightenBlanksInTags(text) != *expected) std::abort();
    return 0;
}
