// The one-pass negative-left step against the pattern it replaces, on text made of the pieces
// tags with styles are built from: both must give the same text for both property names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/negative_left.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",      L">",       L"<p",           L"<span",
                                  L" ",      L"\r\n",    L"\u00a0",       L"style=",
                                  L"STYLE=", L"'",       L"\"",           L"left:",
                                  L"LEFT:",  L"margin-", L"margin-left:", L"-",
                                  L"1",      L".",       L"5pt",          L";",
                                  L"x",      L"_",       L"top:",         L"\t",
                                  L"=",      L"\u212a",  L"\u0130",       L"padding-left:"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    for (const wchar_t* property : {L"margin-left", L"left"}) {
        if (pelmora::SetNegativeLeftToZero(text, property) !=
            pelmora::test::SetNegativeLeftToZeroByPattern(text, property))
            std::abort();
    }
    return 0;
}
