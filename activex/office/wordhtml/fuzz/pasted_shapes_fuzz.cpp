// The one-pass rules for the VML shapes of a pasted selection (shape types, shapes beside image
// tags or made image tags, and the picture fallbacks kept for the shapes that go) against the
// patterns that state them, on text made of the pieces VML pictures are built from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/pasted_fallbacks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<v:shapetype",
                                  L"</v:shapetype>",
                                  L"<v:shape",
                                  L"</v:shape>",
                                  L" ",
                                  L"\r\n",
                                  L">",
                                  L"<",
                                  L"width:",
                                  L"height:",
                                  L"1pt",
                                  L";",
                                  L"'",
                                  L"\"",
                                  L"<v:imagedata",
                                  L" src",
                                  L"=",
                                  L"\"a.png\"",
                                  L"x",
                                  L"<img ",
                                  L"<img>",
                                  L"style='",
                                  L"\u212a",
                                  L"<V:SHAPE",
                                  L"height",
                                  L"WIDTH:",
                                  L":",
                                  L"\t",
                                  L"<!--[if gte vml 1]>",
                                  L"<![endif]-->",
                                  L"<![if !vml]>",
                                  L"<![endif]>",
                                  L"<v:shape id=1>",
                                  L"-"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    // The shape pattern tries every width and height of a tag that never ends against every shape
    // start inside it: a few hundred characters of such a tag take it seconds.
    const std::wstring text = test::TextFromPieces(data, size, kPieces, 240);
    test::AgreeOrAbort(
        text, [](const std::wstring& t) { return ReplacePastedShapes(t); }, test::ReplacePastedShapesByPattern);
    test::AgreeOrAbort(text, KeepFallbacksOfPastedShapes, test::KeepFallbacksOfPastedShapesByPattern);
    return 0;
}
