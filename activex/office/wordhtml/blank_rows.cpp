#include "activex/office/wordhtml/blank_rows.h"

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

size_t SkipSpace(const FoldedText& t, size_t i) {
    while (t.IsSpace(i)) ++i;
    return i;
}

// The end of the blank cells and "</tr>" from `at` (the row tag's end + 1), or kNone.
size_t RowRestEnd(const FoldedText& t, size_t at, BlankCells cells) {
    size_t i = SkipSpace(t, at);
    bool anyCell = false;
    for (;;) {
        if (anyCell && t.IsText(i, L"</tr>")) return i + 5;
        if (!t.IsText(i, L"<td")) return kNone;
        const size_t cellTagEnd = t.Find(L'>', i + 3);
        if (cellTagEnd == kNone) return kNone;
        i = cellTagEnd + 1;
        // \u3000 is white space to the engine too.
        if (cells == BlankCells::WhiteSpace) i = SkipSpace(t, i);
        if (!t.IsText(i, L"</td>")) return kNone;
        i = SkipSpace(t, i + 5);
        anyCell = true;
    }
}

}  // namespace

std::wstring RemoveBlankRows(const std::wstring& text, BlankCells cells) {
    const FoldedText t(text);
    auto nextTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    // Rows that start inside one row tag share its end and all that follows: one answer for them.
    size_t knownTagEnd = kNone, knownRestEnd = kNone;
    TextEdits edits(text);
    for (size_t p = t.FindText(L"<tr", 0); p != kNone; p = t.FindText(L"<tr", p + 1)) {
        if (!t.IsSpace(p + 3)) continue;
        const size_t tagEnd = nextTagEnd.From(p + 3);
        if (tagEnd == kNone) break;  // no later row tag has an end either
        if (tagEnd != knownTagEnd) {
            knownTagEnd = tagEnd;
            knownRestEnd = RowRestEnd(t, tagEnd + 1, cells);
        }
        if (knownRestEnd == kNone) continue;
        edits.Replace(p, knownRestEnd);
        p = knownRestEnd - 1;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
