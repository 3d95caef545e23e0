// The one-pass "mso-" declaration step against the pattern it replaces, both repeated until
// nothing changes, on text made of the pieces styled tags are built from, for both quotes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/office_declarations.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<",      L">", L"<p", L"<span", L" ",      L"\r\n", L"\u00a0", L"style=",
                                  L"STYLE=", L"'", L"\"", L"mso-",  L"MSO-",   L"a",    L"-",      L":",
                                  L";",      L"1", L"x",  L"_",     L"font:7", L"=",    L"\u212a", L"\t"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Six hundred characters make tags long enough for every case; the pattern's time to give up
    // on a tag grows with its length.
    const std::wstring text = pelmora::test::TextFromPieces(data, size, kPieces, 600);
    for (const bool doubleQuoted : {false, true}) {
        // Every match ends at a ">": the pattern need not try its ways through a rest without one.
        const auto reference = pelmora::test::ReferenceAnswer([&] {
            return pelmora::test::BeforeUnclosedTail(text, [&](const std::wstring& part) {
                return pelmora::test::RemoveOfficeDeclarationsByPattern(part, doubleQuoted);
            });
        });
        if (reference && pelmora::RemoveOfficeDeclarations(text, doubleQuoted ? L'"' : L'\'') != *reference)
            std::abort();
    }
    return 0;
}
