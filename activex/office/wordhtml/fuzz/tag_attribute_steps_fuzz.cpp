// The one-pass language-attribute and absolute-position steps against the patterns they replace,
// on text made of the pieces tags with attributes are built from: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/absolute_position.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/lang_attribute.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",         L">",        L"<p",       L"<span",    L" ",  L"\r\n",   L"\u00a0",
                                  L"lang=",     L"LANG=",    L"style=",   L"STYLE=",   L"'",  L"\"",     L"position:",
                                  L"Position:", L"absolute", L"ABSOLUTE", L"relative", L"en", L"-",      L"US",
                                  L";",         L"x",        L"_",        L"\t",       L"=",  L"\u212a", L"1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    if (pelmora::RemoveLangAttributes(text) != pelmora::test::RemoveLangAttributesByPattern(text)) std::abort();
    if (pelmora::RemoveAbsolutePositions(text) != pelmora::test::RemoveAbsolutePositionsByPattern(text)) std::abort();
    return 0;
}
