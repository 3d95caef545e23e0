#include "activex/office/wordhtml/office_declarations.h"

#include <optional>
#include <string_view>

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/mso_runs.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;
constexpr std::wstring_view kStyle = L"style=";

// "style=" and the quote at `at`.
bool IsStyleOpening(const FoldedText& folded, size_t at, wchar_t quote) {
    return folded.IsText(at, kStyle) && folded.Is(at + kStyle.size(), quote);
}

// The end of the value that starts at `at`: the first quote or ">".
size_t ValueEnd(const FoldedText& folded, size_t at, wchar_t quote) {
    while (at < folded.Size() && !folded.Is(at, quote) && !folded.Is(at, L'>')) ++at;
    return at;
}

// A style attribute at `at` whose value the quote closes (not the tag's ">") and which holds a
// run of declarations. Reads up to the first ">" after `at` only.
struct StyleWithRunAt {
    const FoldedText* folded;
    wchar_t quote;
    MsoDeclarations* declarations;
    bool operator()(size_t at) const {
        if (!IsStyleOpening(*folded, at, quote)) return false;
        const size_t value = at + kStyle.size() + 1;
        const size_t end = ValueEnd(*folded, value, quote);
        if (!folded->Is(end, quote)) return false;
        for (size_t x = value; x + 4 < end; ++x) {
            if (folded->IsText(x, L"mso-") && declarations->AfterName(x + 4, end) != kNone) return true;
        }
        return false;
    }
};

// The tag from its first style attribute with a run (at `first`) to its ">" (`tagEnd`), with the
// runs of every style attribute from there on taken out. The attributes come in text order; the
// value of each one ends at its closing quote, and the next attribute is either one that the
// value's last six characters open ("style=" before that quote, also where taking runs out
// wrote it) or the first after the quote.
std::wstring WithoutRunsFrom(const FoldedText& folded, size_t first, size_t tagEnd, wchar_t quote,
                             MsoDeclarations& declarations) {
    std::wstring out;
    const FoldedText built(out);
    size_t copied = first;
    size_t value = first + kStyle.size() + 1;
    out.append(folded.Text(), first, value - first);
    for (;;) {
        const size_t end = ValueEnd(folded, value, quote);
        if (end >= tagEnd) break;  // cut by the tag's ">": no later attribute either
        const size_t valueStart = out.size();
        AppendWithoutRuns(folded, value, end, ValueForm::Unquoted, declarations, out, built);
        out += quote;
        copied = end + 1;
        if (out.size() - 1 - valueStart >= kStyle.size() && built.IsText(out.size() - 1 - kStyle.size(), kStyle)) {
            value = end + 1;  // "style=" and this quote open the next attribute
            continue;
        }
        size_t next = end + 1;
        while (next < tagEnd && !IsStyleOpening(folded, next, quote)) ++next;
        if (next >= tagEnd) break;
        out.append(folded.Text(), copied, next + kStyle.size() + 1 - copied);
        value = next + kStyle.size() + 1;
        copied = value;
    }
    out.append(folded.Text(), copied, tagEnd - copied);
    return out;
}

}  // namespace

// Removing a run touches only its own tag: it takes out no ">" and nothing before the run, so
// every tag ends where it did and starts where it did. Repeating the pass over the whole text
// until nothing changes therefore gives what repeating it on each tag alone gives. In a tag each
// pass takes the first run of the first style attribute that holds one; attributes before it
// never gain one, so taking every run out of one attribute after the other, in text order, ends
// where the repeated passes end.
std::wstring RemoveOfficeDeclarations(std::wstring text, wchar_t quote) {
    std::optional<MsoDeclarations> found, cleaned;
    std::optional<NextWhere<StyleWithRunAt>> next;
    return CutInEachTag(std::move(text),
                        [&](const FoldedText& folded, size_t, size_t nameEnd, size_t tagEnd) -> TagCut {
                            // Tags with white space after the name, as `<\w+\s+` takes them.
                            if (!folded.IsSpace(nameEnd)) return {};
                            if (!next) {
                                found.emplace(folded, ValueForm::Unquoted);
                                cleaned.emplace(folded, ValueForm::Unquoted);
                                next.emplace(folded.Size(), StyleWithRunAt{&folded, quote, &*found});
                            }
                            const size_t first = next->From(nameEnd + 1);
                            if (first == kNone || first >= tagEnd) return {};
                            return {first, tagEnd, WithoutRunsFrom(folded, first, tagEnd, quote, *cleaned)};
                        });
}

}  // namespace pelmora
