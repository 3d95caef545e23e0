// The one-pass smart-tag step against the pattern it replaces, on text made of the pieces smart
// tags are built from: both must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/smart_tags.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<st1:",  L"</st1:", L"<st2:",  L"</st2:",      L"<ST1:", L"<st12:",  L"</st12:",
                                  L"<st:",   L"place",  L"Place",  L"p",           L"name",  L"country", L"-region",
                                  L">",      L"<",      L"/",      L":",           L"st",    L"1",       L"_",
                                  L"a",      L"A",      L" ",      L"w:st=\"on\"", L"\"",    L"\r\n",    L"x",
                                  L"\u00e9", L"\u212a", L"\u0130", L"</"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces);
    if (pelmora::UnwrapSmartTags(text) != pelmora::test::UnwrapSmartTagsByPattern(text)) std::abort();
    return 0;
}
