#include "activex/office/wordhtml/office_declarations.h"

#include <string_view>

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/tag_walk.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of the run of "mso-name:value;" declarations at `at`, or kNone when none starts there.
// The value runs to the next ";", quote or ">"; the run ends where no further one follows at once.
size_t DeclarationsEnd(const FoldedText& folded, size_t at, wchar_t quote) {
    constexpr std::wstring_view prefix = L"mso-";
    size_t end = kNone;
    for (size_t i = at;;) {
        if (!folded.IsText(i, prefix)) break;
        size_t j = i + prefix.size();
        const size_t nameStart = j;
        while (folded.IsWord(j) || folded.Is(j, L'-')) ++j;
        if (j == nameStart || !folded.Is(j, L':')) break;
        const size_t valueStart = ++j;
        while (j < folded.Size() && !folded.Is(j, L';') && !folded.Is(j, quote) && !folded.Is(j, L'>')) ++j;
        if (j == valueStart) break;
        if (folded.Is(j, L';')) ++j;
        end = i = j;
    }
    return end;
}

struct Run {
    size_t start = kNone, end = kNone;
};

// The first run of declarations in the quoted style attributes of the tag whose name ends at
// `nameEnd` and which ends at `tagEnd`: every style attribute in turn, until one holds a run.
Run FirstRunOfTag(const FoldedText& folded, size_t nameEnd, size_t tagEnd, wchar_t quote) {
    const wchar_t opening[] = {L's', L't', L'y', L'l', L'e', L'=', quote};
    const std::wstring_view openingText(opening, sizeof opening / sizeof *opening);
    for (size_t s = nameEnd + 1; s + openingText.size() <= tagEnd; ++s) {
        if (!folded.IsText(s, openingText)) continue;
        const size_t valueStart = s + openingText.size();
        size_t valueEnd = valueStart;
        while (valueEnd < folded.Size() && !folded.Is(valueEnd, quote) && !folded.Is(valueEnd, L'>')) ++valueEnd;
        if (!folded.Is(valueEnd, quote)) continue;  // a value cut by ">" matches nothing
        for (size_t runStart = valueStart; runStart < valueEnd; ++runStart) {
            const size_t runEnd = DeclarationsEnd(folded, runStart, quote);
            if (runEnd != kNone) return {runStart, runEnd};
        }
    }
    return {};
}

// `tag` ("<", name, white space, ..., ">") with one run removed after another until none is left.
std::wstring WithoutAnyRun(std::wstring tag, wchar_t quote) {
    for (;;) {
        const FoldedText folded(tag);
        size_t nameEnd = 1;
        while (folded.IsWord(nameEnd)) ++nameEnd;
        const Run run = FirstRunOfTag(folded, nameEnd, tag.size() - 1, quote);
        if (run.end == kNone) return tag;
        tag.erase(run.start, run.end - run.start);
    }
}

}  // namespace

// Removing a run touches only its own tag: it takes out no ">" and nothing before the run, so
// every tag ends where it did and starts where it did. Repeating the pass over the whole text
// until nothing changes therefore gives what repeating it on each tag alone gives, which is done
// here in one pass.
std::wstring RemoveOfficeDeclarations(std::wstring text, wchar_t quote) {
    return CutInEachTag(std::move(text),
                        [&](const FoldedText& folded, size_t tagStart, size_t nameEnd, size_t tagEnd) -> TagCut {
                            // The first run of each tag with white space after its name, as one pass
                            // of the pattern matches it; the rest of that tag's runs go with it.
                            if (!folded.IsSpace(nameEnd)) return {};
                            const Run run = FirstRunOfTag(folded, nameEnd, tagEnd, quote);
                            if (run.end == kNone) return {};
                            std::wstring tag = folded.Text().substr(tagStart, run.start - tagStart);
                            tag.append(folded.Text(), run.end, tagEnd + 1 - run.end);
                            return {tagStart, tagEnd + 1, WithoutAnyRun(std::move(tag), quote)};
                        });
}

}  // namespace pelmora
