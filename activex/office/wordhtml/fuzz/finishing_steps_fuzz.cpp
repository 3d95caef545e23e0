// The one-pass finishing steps (blanks before the end of a bare tag, empty inline elements,
// empty paragraphs kept open) against the patterns they replace, on text made of the pieces such tags are built from:
// both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/empty_inline_elements.h"
#include "activex/office/wordhtml/empty_paragraphs.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/tag_end_blanks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {
    L"<",     L">",       L"<p",   L"<P",       L"</p>",         L"</P>",
    L"p",     L" ",       L"\t",   L"\r\n",     L"\u00a0",       L"x",
    L"_",     L"=",       L"/",    L"<pre",     L"<b",           L"\u212a",
    L"'",     L"\u2028",  L"1",    L":",        L"</b>",         L"b",
    L"<span", L"</span>", L"<u",   L"nderline", L"</underline>", L"<i",
    L"</I>",  L"<A",      L"</a>", L"font",     L"</",           L" style='font:7.0pt Times'"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    if (pelmora::RemoveBlanksBeforeBareTagEnd(text) != pelmora::test::RemoveBlanksBeforeBareTagEndByPattern(text))
        std::abort();
    if (pelmora::RemoveEmptyInlineElements(text) != pelmora::test::RemoveEmptyInlineElementsByPattern(text))
        std::abort();
    if (pelmora::FillEmptyParagraphs(text) != pelmora::test::FillEmptyParagraphsByPattern(text)) std::abort();
    return 0;
}
