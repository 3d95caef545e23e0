// The spreadsheet clean-up's one-pass markup steps (conditional comments, picture fallbacks,
// simple comments, Office namespace tags, blank rows) against the patterns they replace, on text
// made of the pieces that markup is built from: each must give the pattern's text wherever the
// pattern engine gives one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/blank_rows.h"
#include "activex/office/wordhtml/delimited_blocks.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/office_namespace_tags.h"
#include "activex/office/wordhtml/simple_comments.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

const wchar_t* const kPieces[] = {L"<!--[if gte mso ",
                                  L"9",
                                  L"12",
                                  L"]>",
                                  L"<![endif]-->",
                                  L"<![endif]>",
                                  L"<!--[if mso",
                                  L"<!--[IF MSO",
                                  L">",
                                  L"<",
                                  L"x",
                                  L" ",
                                  L"<!--[if gte vml 1]>",
                                  L"<![if !vml]>",
                                  L"<!--[if !excel]>",
                                  L"\u3000",
                                  L"-",
                                  L"]",
                                  L"!",
                                  L"\r\n",
                                  L"<!--",
                                  L"-->",
                                  L"--",
                                  L"<v:",
                                  L"</o:",
                                  L"<x:",
                                  L"<V:",
                                  L"a",
                                  L"/",
                                  L"\u212a",
                                  L"<tr",
                                  L"<tr a>",
                                  L"<TR\t",
                                  L"</tr>",
                                  L"<td>",
                                  L"<td",
                                  L"</td>",
                                  L"</TD>",
                                  L"\u2028",
                                  L"\u00a0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    // With no lower limit given, the text stops growing at 4000 characters, though the last piece
    // may run past that. Empty input gives an empty text, which still goes through all the
    // comparisons.
    const std::wstring text = test::TextFromPieces(data, size, kPieces);
    // The pattern for these blocks takes no markers of its own, so the ones here must stay in line
    // with it. Both are single entries of kPieces: bytes 14 and 4 spell an opening with its
    // closing.
    const BlockMarkers notExcel{L"<!--[if !excel]>", OpeningRest::None, L"", L"<![endif]-->", 0};
    // Each comparison starts from the same unchanged text, not from the result of the step before,
    // so an abort points to one step alone.
    test::AgreeOrAbort(text, DropOfficeDocumentBlocks, test::DropOfficeDocumentBlocksByPattern);
    test::AgreeOrAbort(text, DropConditionalOfficeComments, test::DropConditionalOfficeCommentsByPattern);
    // The lambda calls the step with the text as its only argument, the way FormattedBody does.
    test::AgreeOrAbort(
        text, [](const std::wstring& t) { return KeepPictureFallbacks(t); }, test::KeepPictureFallbacksByPattern);
    test::AgreeOrAbort(
        text, [](const std::wstring& t) { return DropPictureFallbacks(t); }, test::DropPictureFallbacksByPattern);
    test::AgreeOrAbort(
        text, [&](const std::wstring& t) { return RemoveBlocks(t, notExcel); }, test::RemoveNotExcelBlocksByPattern);
    test::AgreeOrAbort(text, RemoveSimpleComments, test::RemoveSimpleCommentsByPattern);
    test::AgreeOrAbort(text, RemoveOfficeNamespaceTags, test::RemoveOfficeNamespaceTagsByPattern);
    // Both modes run on the same text. The step takes an enum and the pattern a bool, so true has
    // to mean WhiteSpace on both sides, or two different rules would be compared. Capturing the
    // loop variable by reference works because AgreeOrAbort calls the lambdas before it returns.
    for (const bool whiteSpace : {false, true}) {
        test::AgreeOrAbort(
            text,
            [&](const std::wstring& t) {
                return RemoveBlankRows(t, whiteSpace ? BlankCells::WhiteSpace : BlankCells::Empty);
            },
            [&](const std::wstring& t) { return test::RemoveBlankRowsByPattern(t, whiteSpace); });
    }
    return 0;
}
