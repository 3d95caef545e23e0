// The one-pass empty-span, empty-style-attribute and paragraph-mark steps against the patterns
// they replace, on text made of the pieces those tags are built from: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/empty_spans.h"
#include "activex/office/wordhtml/empty_style_attributes.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/paragraph_marks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",      L">",     L"</",  L"<span", L"</span>", L"<spa",   L"n",
                                  L"SPAN",   L"<p",    L" ",   L"\r\n",  L"\u00a0",  L"style=", L"STYLE=",
                                  L"'",      L"\"",    L"x",   L"=",     L"<o:p>",   L"</o:p>", L"&nbsp;",
                                  L"&NBSP;", L"<O:P>", L"o:p", L"\t",    L"\u212a",  L"/",      L"_"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    if (pelmora::RemoveEmptySpans(text) != pelmora::test::RemoveEmptySpansByPattern(text)) std::abort();
    if (pelmora::RemoveEmptyStyleAttributes(text) != pelmora::test::RemoveEmptyStyleAttributesByPattern(text))
        std::abort();
    if (pelmora::RemoveEmptyParagraphMarks(text) != pelmora::test::RemoveEmptyParagraphMarksByPattern(text))
        std::abort();
    return 0;
}
