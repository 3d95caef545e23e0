#include "activex/office/wordhtml/attribute_cuts.h"

#include <string_view>

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// Which tags a rule looks at, and where in them its attribute may start.
struct TagRule {
    std::wstring_view name;
    // The name is the tag's whole name and white space follows it; otherwise the name only starts it.
    bool wholeName;
    // That white space belongs to the tag's start (`<td\s`), not to the attribute (`(?=\s)`).
    bool spaceTaken;
};

// The attribute at the white space `s`: its end, or kNone. Looks no further than the first ">"
// after `s`.
using MatchAt = size_t (*)(const FoldedText& t, size_t s);

std::wstring CutFirstAttribute(std::wstring text, const TagRule& rule, const std::wstring& insert, MatchAt matchAt) {
    return CutFirstSpanInEachTag(
        std::move(text),
        [&](const FoldedText& t, size_t tagStart, size_t nameEnd) {
            if (!t.IsText(tagStart + 1, rule.name)) return kNone;
            if (rule.wholeName && (nameEnd != tagStart + 1 + rule.name.size() || !t.IsSpace(nameEnd))) return kNone;
            return rule.spaceTaken ? nameEnd + 1 : nameEnd;
        },
        [&](const FoldedText& t, size_t s) { return t.IsSpace(s) ? matchAt(t, s) : kNone; }, insert);
}

size_t CellNumberValueAt(const FoldedText& t, size_t s) {
    if (!t.IsText(s + 1, L"x:num=\"")) return kNone;
    size_t i = s + 8;
    while (t.IsDigit(i) || t.Is(i, L'.')) ++i;
    return i > s + 8 && t.Is(i, L'"') ? i + 1 : kNone;
}

size_t CellNumberMarkAt(const FoldedText& t, size_t s) { return t.IsText(s + 1, L"x:num>") ? s + 6 : kNone; }

size_t TableTextMarkAt(const FoldedText& t, size_t s) { return t.IsText(s + 1, L"x:str") ? s + 6 : kNone; }

size_t PublishingMarkAt(const FoldedText& t, size_t s) {
    constexpr std::wstring_view kMark = L"x:publishsource=\"Excel\"";
    return t.IsText(s + 1, kMark) ? s + 1 + kMark.size() : kNone;
}

size_t NoBorderAt(const FoldedText& t, size_t s) { return t.IsText(s + 1, L"border=0") ? s + 9 : kNone; }

size_t ShapeNamesAt(const FoldedText& t, size_t s) {
    constexpr std::wstring_view kHead = L"v:shapes=\"";
    if (!t.IsText(s + 1, kHead)) return kNone;
    size_t i = s + 1 + kHead.size();
    while (i < t.Size() && !t.Is(i, L'"') && !t.Is(i, L'<') && !t.Is(i, L'>')) ++i;
    return t.Is(i, L'"') ? i + 1 : kNone;
}

}  // namespace

std::wstring RemoveCellNumberValues(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"td", true, true}, L"", CellNumberValueAt);
}

std::wstring RemoveCellNumberMarks(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"td", true, true}, L"", CellNumberMarkAt);
}

std::wstring RemoveTableTextMarks(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"table", true, false}, L"", TableTextMarkAt);
}

std::wstring RemovePublishingMarks(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"div", true, false}, L"", PublishingMarkAt);
}

std::wstring GiveTablesABorder(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"table", true, false}, L" border=1", NoBorderAt);
}

std::wstring GiveTablesACollapsedBorder(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"table", false, false},
                             L" border=1 style=\"border-collapse:collapse;\"", NoBorderAt);
}

std::wstring RemoveShapeNames(std::wstring text) {
    return CutFirstAttribute(std::move(text), {L"img", false, false}, L"", ShapeNamesAt);
}

}  // namespace pelmora
