#include "activex/office/wordhtml/mso_runs.h"

#include <string_view>

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;
constexpr std::wstring_view kMso = L"mso-";

bool IsNameCharacter(const FoldedText& t, size_t i) { return t.IsWord(i) || t.Is(i, L'-'); }

// Where the cleaned stretch so far (the end of `built`, from `stretchStart` on) leaves the start
// of a declaration whose rest begins at `at`: the length of that start, or 0, with the
// declaration's end in `end`. Taking a run out joins the text before it to the text after it;
// only a start of "mso-" that the run cut short ("m", "ms", "mso"), or for quoted values
// "mso-name:", can become a declaration that way: any longer start would have read on into the
// run and made a declaration before it.
size_t JoinedDeclarationStart(const FoldedText& built, size_t stretchStart, const FoldedText& t, size_t at,
                              size_t stretchEnd, ValueForm form, MsoDeclarations& declarations, size_t& end) {
    const size_t size = built.Size();
    for (size_t kept = 3; kept >= 1; --kept) {
        if (size - stretchStart < kept || !built.IsText(size - kept, kMso.substr(0, kept))) continue;
        if (!t.IsText(at, kMso.substr(kept))) return 0;
        end = declarations.AfterName(at + kMso.size() - kept, stretchEnd);
        return end == kNone ? 0 : kept;
    }
    if (form != ValueForm::Quoted || size == stretchStart || !built.Is(size - 1, L':')) return 0;
    size_t nameStart = size - 1;
    while (nameStart > stretchStart && IsNameCharacter(built, nameStart - 1)) --nameStart;
    for (size_t x = nameStart; x + kMso.size() < size - 1; ++x) {
        if (!built.IsText(x, kMso)) continue;
        end = declarations.AfterColon(at, stretchEnd);
        return end == kNone ? 0 : size - x;
    }
    return 0;
}

}  // namespace

MsoDeclarations::MsoDeclarations(const FoldedText& t, ValueForm form)
    : t_(t),
      form_(form),
      nameEnd_(t.Size(), [&t](size_t i) { return !IsNameCharacter(t, i); }),
      semicolon_(t.Size(), [&t](size_t i) { return t.Is(i, L';'); }),
      quote_(t.Size(), [&t](size_t i) { return t.Is(i, L'"'); }),
      lineFeed_(t.Size(), [&t](size_t i) { return t.Is(i, L'\n'); }) {}

size_t MsoDeclarations::AfterName(size_t at, size_t end) {
    const size_t colon = nameEnd_.From(at);
    if (colon == kNone || colon == at || !t_.Is(colon, L':')) return kNone;
    return AfterColon(colon + 1, end);
}

size_t MsoDeclarations::AfterColon(size_t at, size_t end) {
    if (at >= end) return kNone;
    if (form_ == ValueForm::Unquoted) {
        if (t_.Is(at, L';')) return kNone;
        const size_t semicolon = semicolon_.From(at);
        return semicolon == kNone || semicolon > end ? end : semicolon;
    }
    if (!t_.Is(at, L'"') || at + 1 >= end) return kNone;
    // At least one character, then the first quote, with no line feed on the way.
    const size_t close = quote_.From(at + 2);
    if (close == kNone || close >= end) return kNone;
    const size_t lineFeed = lineFeed_.From(at + 1);
    return lineFeed != kNone && lineFeed < close ? kNone : close + 1;
}

size_t MsoDeclarations::RunEnd(size_t first, size_t end) {
    for (size_t at = first;;) {
        if (at < end && t_.Is(at, L';')) ++at;
        if (!t_.IsText(at, kMso)) return at;
        const size_t next = AfterName(at + kMso.size(), end);
        if (next == kNone) return at;
        at = next;
    }
}

bool AppendWithoutRuns(const FoldedText& t, size_t from, size_t to, ValueForm form, MsoDeclarations& declarations,
                       std::wstring& out, const FoldedText& built) {
    const size_t stretchStart = out.size();
    bool changed = false;
    size_t i = from;
    for (size_t x = i; x < to; ++x) {
        if (!t.IsText(x, kMso)) continue;
        const size_t first = declarations.AfterName(x + kMso.size(), to);
        if (first == kNone) continue;
        out.append(t.Text(), i, x - i);
        i = declarations.RunEnd(first, to);
        changed = true;
        // The text before the run and the text after it may now form a declaration, and that
        // one a run: it is the first run of the stretch now.
        for (size_t end = kNone, kept;
             (kept = JoinedDeclarationStart(built, stretchStart, t, i, to, form, declarations, end)) != 0;) {
            out.resize(out.size() - kept);
            i = declarations.RunEnd(end, to);
        }
        x = i - 1;
    }
    out.append(t.Text(), i, to - i);
    return changed;
}

}  // namespace pelmora
