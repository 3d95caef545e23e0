/*
 * Edits style sheet text by locating the braces of each rule block and working only between them;
 * text outside the blocks is carried over as it stands. The position searches are asked about
 * places that only move forward, so each function advances through the sheet without going back. A
 * block with no "}" ends the scan, since no later block can close either, and its text is kept.
 */
#include "activex/office/wordhtml/declaration_steps.h"

#include <string_view>

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"
#include "activex/office/wordhtml/mso_runs.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;
bool IsNameCharacter(const FoldedText& t, size_t i) { return t.IsWord(i) || t.Is(i, L'-'); }

}  // namespace

std::wstring RemoveMsoDeclarationRuns(const std::wstring& style, ValueForm form) {
    const FoldedText t(style);
    auto nextOpen = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'{'); });
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    MsoDeclarations declarations(t, form);
    std::wstring out;
    // FoldedText keeps a reference, so this view follows `out` as it grows; it has to be declared
    // after `out`.
    const FoldedText built(out);
    bool changed = false;
    size_t pos = 0;
    for (;;) {
        const size_t open = nextOpen.From(pos);
        const size_t close = open == kNone ? kNone : nextClose.From(open + 1);
        if (close == kNone) break;
        out.append(style, pos, open + 1 - pos);
        // With |= the call runs for every block, even once `changed` is true. It has to, because
        // it also writes the block's kept text between the two braces.
        changed |= AppendWithoutRuns(t, open + 1, close, form, declarations, out, built);
        out += L'}';
        pos = close + 1;
    }
    if (!changed) return style;
    // The rest after the last closed block, including a block left open.
    out.append(style, pos, kNone);
    return out;
}

// Walks name, colon, value and semicolon from each "{" and drops the white space found where the
// next name would start. In "{a:b; c:d;}" the walk reaches the blank at 5 after one declaration,
// cuts it, goes on at 6 and stops at the "}", giving "{a:b;c:d;}".
std::wstring RemoveBlanksAfterDeclarations(const std::wstring& style) {
    const FoldedText t(style);
    auto nextOpen = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'{'); });
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    auto nextSemicolon = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L';'); });
    auto nameEnd = MakeNextWhere(t.Size(), [&](size_t i) { return !IsNameCharacter(t, i); });
    TextEdits edits(style);
    for (size_t pos = 0;;) {
        const size_t close = nextClose.From(pos);
        if (close == kNone) break;
        // Each "{" of the block in turn. Taking out the blanks after one block start's
        // declarations changes nothing that an earlier start reads, and a start inside those
        // declarations reads the same ones: only the starts after where a start got stuck count.
        for (size_t open = nextOpen.From(pos); open != kNone && open < close;) {
            size_t q = open + 1;
            bool any = false;
            size_t stuck = kNone;
            while (stuck == kNone) {
                const size_t colon = nameEnd.From(q);
                // An empty name: either blanks between declarations or the end of the run. Blanks
                // right after "{" do not count, as the pattern wants at least one declaration
                // before them.
                if (colon == q) {
                    if (!any || !t.IsSpace(q)) {
                        stuck = q;
                        break;
                    }
                    size_t blankEnd = q;
                    while (t.IsSpace(blankEnd)) ++blankEnd;
                    edits.Replace(q, blankEnd);
                    q = blankEnd;
                    continue;
                }
                if (!t.Is(colon, L':')) {
                    stuck = colon;
                } else if (colon + 1 >= close || t.Is(colon + 1, L';')) {
                    // A value needs at least one character, so "a:;" ends the run.
                    stuck = colon + 1;
                } else {
                    const size_t semicolon = nextSemicolon.From(colon + 1);
                    if (semicolon == kNone || semicolon > close) {
                        stuck = close;  // a value up to the block's end: every later start's too
                    } else {
                        q = semicolon + 1;
                        any = true;
                    }
                }
            }
            // The search starts at `stuck` itself, because the character that stopped the walk may
            // be the next "{", as in "{{a:b; c:d}".
            open = stuck >= close ? kNone : nextOpen.From(stuck);
        }
        pos = close + 1;
    }
    return std::move(edits).Result();
}

std::wstring RemoveCellBorderNone(const std::wstring& style) {
    const FoldedText t(style);
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    TextEdits edits(style);
    for (size_t p = 0; p < t.Size(); ++p) {
        // White space is required before "td", so a rule at the very start of the text is not
        // matched.
        if (!t.IsSpace(p) || !t.IsText(p + 1, L"td")) continue;
        size_t open = p + 3;
        while (t.IsSpace(open)) ++open;
        // Only blanks may stand between "td" and "{": "td.x {" is passed over.
        if (!t.Is(open, L'{')) continue;
        const size_t close = nextClose.From(open + 1);
        if (close == kNone) break;
        for (size_t x = open + 1; x < close; ++x) {
            if (!t.IsText(x, L"border")) continue;
            size_t i = x + 6;
            while (t.IsSpace(i)) ++i;
            if (!t.Is(i, L':')) continue;
            ++i;
            while (t.IsSpace(i)) ++i;
            if (!t.IsText(i, L"none")) continue;
            // The semicolon stays: "{border:none;color:red}" becomes "{;color:red}".
            // "border-top:none" is not matched, since a colon must follow "border" apart from
            // blanks.
            edits.Replace(x, i + 4);
            break;
        }
        // A start before this block's "}" sees part of the same block: it finds nothing more.
        p = close;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
