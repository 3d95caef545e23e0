// The one-pass plain-mode attribute step against the five patterns it replaces, on text made of
// the pieces tags with attributes are built from: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/plain_attributes.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",      L">",         L"<p",          L"<span",  L"<img",   L"<IMG",   L" ",
                                  L"\r\n",   L"\u00a0",    L"class=",      L"CLASS=", L"style=", L"STYLE=", L"lang=",
                                  L"Lang=",  L"v:shapes=", L"V:SHAPES=\"", L"'",      L"\"",     L"en",     L"-",
                                  L"US",     L";",         L"x",           L"_",      L"\t",     L"=",      L"\u212a",
                                  L"\u017f", L"1",         L"o:",          L"img",    L"s",      L"e"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    const auto expected = pelmora::test::ReferenceAnswer(
        [&] { return pelmora::test::BeforeUnclosedTail(text, pelmora::test::DropPlainAttributesByPattern); });
    if (expected && pelmora::RemovePlainAttributes(text) != *expected) std::abort();
    return 0;
}
