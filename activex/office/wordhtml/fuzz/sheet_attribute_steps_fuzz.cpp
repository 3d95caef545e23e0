// The one-pass attribute steps of the spreadsheet clean-up (Excel's number, text and publishing
// marks, table borders, image shape names) against the patterns they replace, on text made of
// the pieces such tags are built from, tags inside tags and tags that never end included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/attribute_cuts.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<td",      L"<table",      L"<div",  L"<img",     L" ",
                                  L"\t",       L">",           L"<",     L"x:num=\"", L"1",
                                  L".",        L"\"",          L"x:num", L"x:str",    L"x:publishsource=\"Excel\"",
                                  L"border=0", L"v:shapes=\"", L"a",     L"\u3000",   L"=",
                                  L"/",        L"\u212a",      L"<TD",   L"<tablex",  L"X:NUM>",
                                  L"\r\n",     L"<td class=a", L"EXCEL", L"<imgs",    L"0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    const std::wstring text = test::TextFromPieces(data, size, kPieces);
    test::AgreeOrAbort(text, RemoveCellNumberValues, test::RemoveCellNumberValuesByPattern);
    test::AgreeOrAbort(text, RemoveCellNumberMarks, test::RemoveCellNumberMarksByPattern);
    test::AgreeOrAbort(text, RemoveTableTextMarks, test::RemoveTableTextMarksByPattern);
    test::AgreeOrAbort(text, RemovePublishingMarks, test::RemovePublishingMarksByPattern);
    test::AgreeOrAbort(text, GiveTablesABorder, test::GiveTablesABorderByPattern);
    test::AgreeOrAbort(text, GiveTablesACollapsedBorder, test::GiveTablesACollapsedBorderByPattern);
    test::AgreeOrAbort(text, RemoveShapeNames, test::RemoveShapeNamesByPattern);
    return 0;
}
