#include "activex/office/wordhtml/office_declarations.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of the run of "mso-name:value;" declarations at `at`, or kNone when none starts there.
// The value runs to the next ";", quote or ">"; the run ends where no further one follows at once.
size_t DeclarationsEnd(const FoldedText& t, size_t at, wchar_t quote) {
    const std::wstring prefix = L"mso-";
    size_t end = kNone;
    for (size_t i = at;;) {
        if (!t.IsText(i, prefix)) break;
        size_t j = i + prefix.size();
        const size_t nameStart = j;
        while (t.IsWord(j) || t.Is(j, L'-')) ++j;
        if (j == nameStart || !t.Is(j, L':')) break;
        const size_t valueStart = ++j;
        while (j < t.Size() && !t.Is(j, L';') && !t.Is(j, quote) && !t.Is(j, L'>')) ++j;
        if (j == valueStart) break;
        if (t.Is(j, L';')) ++j;
        end = i = j;
    }
    return end;
}

}  // namespace

std::wstring RemoveOfficeDeclarationsOnce(const std::wstring& text, wchar_t quote) {
    const FoldedText t(text);
    const std::wstring opening = std::wstring(L"style=") + quote;
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsWord(p + 1)) continue;
        size_t nameEnd = p + 1;
        while (t.IsWord(nameEnd)) ++nameEnd;
        if (!t.IsSpace(nameEnd)) continue;
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = t.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no tag can end any more

        // Every quoted style attribute of the tag in turn, until one holds a run of declarations.
        size_t runStart = kNone, runEnd = kNone;
        for (size_t s = nameEnd + 1; s + opening.size() <= tagEnd && runEnd == kNone; ++s) {
            if (!t.IsText(s, opening)) continue;
            const size_t valueStart = s + opening.size();
            size_t valueEnd = valueStart;
            while (valueEnd < text.size() && !t.Is(valueEnd, quote) && !t.Is(valueEnd, L'>')) ++valueEnd;
            if (!t.Is(valueEnd, quote)) continue;  // a value cut by ">" matches nothing
            for (runStart = valueStart; runStart < valueEnd; ++runStart) {
                runEnd = DeclarationsEnd(t, runStart, quote);
                if (runEnd != kNone) break;
            }
        }
        if (runEnd == kNone) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, runStart - copied);
        out.append(text, runEnd, tagEnd + 1 - runEnd);
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

std::wstring RemoveOfficeDeclarations(const std::wstring& text, wchar_t quote) {
    std::wstring current = RemoveOfficeDeclarationsOnce(text, quote);
    if (current == text) return current;
    for (;;) {
        std::wstring next = RemoveOfficeDeclarationsOnce(current, quote);
        if (next == current) return current;
        current = std::move(next);
    }
}

}  // namespace pelmora
