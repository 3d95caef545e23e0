// The one-pass centring of pictures in vertically centred paragraphs against the pattern it
// replaces, on text made of the pieces such paragraphs are built from: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/middle_paragraph_images.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<p",     L"<P", L" ",    L"\r\n",           L"\u00a0",         L"style", L"STYLE",
                                  L"=",      L"'",  L"\"",   L"vertical-align", L"VERTICAL-ALIGN", L":",     L"middle",
                                  L"MIDDLE", L">",  L"<img", L"<IMG",           L"</p>",           L"</P>",  L"<",
                                  L"x",      L";",  L"\t",   L"\u212a",         L"src=a",          L"/",     L"p"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    if (pelmora::CentreImagesOfMiddleParagraphs(text) != pelmora::test::CentreImagesOfMiddleParagraphsByPattern(text))
        std::abort();
    return 0;
}
