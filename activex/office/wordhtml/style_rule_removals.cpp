#include "activex/office/wordhtml/style_rule_removals.h"

#include <string_view>

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

bool IsLineEnd(const FoldedText& t, size_t i) {
    if (i >= t.Size()) return false;
    const wchar_t c = t.Text()[i];
    return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029';
}

// After a rule's selector: `\s*\{\s*behavior:url\(` + url + `\)[^\}]*?\}`; the rule's end, or
// kNone. `nextBrace` finds the first "}" from a position.
template <typename NextBrace>
size_t BehaviourRuleEnd(const FoldedText& t, size_t at, std::wstring_view url, NextBrace& nextBrace) {
    while (t.IsSpace(at)) ++at;
    if (!t.Is(at, L'{')) return kNone;
    ++at;
    while (t.IsSpace(at)) ++at;
    if (!t.IsText(at, L"behavior:url(") || !t.IsText(at + 13, url) || !t.Is(at + 13 + url.size(), L')')) return kNone;
    const size_t close = nextBrace.From(at + 14 + url.size());
    return close == kNone ? kNone : close + 1;
}

// Removes every rule whose selector is a run of characters that `inSelector` takes, followed by
// `afterSelector` and a behaviour of `url`. Only a run's first character can start a match: a
// later start sees the same rest.
template <typename InSelector>
std::wstring RemoveBehaviourRules(const std::wstring& style, InSelector inSelector, std::wstring_view afterSelector,
                                  std::wstring_view url) {
    const FoldedText t(style);
    auto nextBrace = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    TextEdits removals(style);
    for (size_t p = 0; p < t.Size();) {
        if (!inSelector(t, p)) {
            ++p;
            continue;
        }
        size_t runEnd = p;
        while (inSelector(t, runEnd)) ++runEnd;
        const size_t end = t.IsText(runEnd, afterSelector)
                               ? BehaviourRuleEnd(t, runEnd + afterSelector.size(), url, nextBrace)
                               : kNone;
        if (end != kNone) removals.Replace(p, end);
        p = end != kNone ? end : runEnd;
    }
    return std::move(removals).Result();
}

}  // namespace

std::wstring RemoveStyleTags(const std::wstring& style) {
    const FoldedText t(style);
    auto nextStop = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>') || IsLineEnd(t, i); });
    TextEdits removals(style);
    for (size_t p = t.Find(L'<', 0); p != kNone; p = t.Find(L'<', p + 1)) {
        const size_t name = t.Is(p + 1, L'/') ? p + 2 : p + 1;
        if (!t.IsText(name, L"style")) continue;
        // "." of the pattern stops at a line end: the tag must end on its line.
        const size_t stop = nextStop.From(name + 5);
        if (stop == kNone) break;
        if (!t.Is(stop, L'>')) continue;
        removals.Replace(p, stop + 1);
        p = stop;
    }
    return std::move(removals).Result();
}

std::wstring RemoveSmartTagBehaviourRules(const std::wstring& style) {
    const FoldedText t(style);
    auto nextBrace = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    TextEdits removals(style);
    for (size_t p = t.FindText(L"st", 0); p != kNone; p = t.FindText(L"st", p + 1)) {
        size_t i = p + 2;
        while (t.IsDigit(i)) ++i;
        if (i == p + 2 || !t.IsText(i, L"\\:*")) continue;
        const size_t end = BehaviourRuleEnd(t, i + 3, L"#ieooui", nextBrace);
        if (end == kNone) continue;
        removals.Replace(p, end);
        p = end - 1;
    }
    return std::move(removals).Result();
}

std::wstring RemoveVmlBehaviourRules(const std::wstring& style) {
    const std::wstring namespaces = RemoveBehaviourRules(
        style, [](const FoldedText& t, size_t i) { return t.IsWord(i); }, L"\\:*", L"#default#VML");
    return RemoveBehaviourRules(
        namespaces, [](const FoldedText& t, size_t i) { return t.IsWord(i) || t.Is(i, L'.'); }, L"", L"#default#VML");
}

std::wstring RemoveAtRules(const std::wstring& style) {
    const FoldedText t(style);
    auto nextEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'{') || t.Is(i, L'"') || t.Is(i, L';'); });
    auto nextBrace = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'}'); });
    TextEdits removals(style);
    for (size_t p = t.Find(L'@', 0); p != kNone; p = t.Find(L'@', p + 1)) {
        // The prelude runs to the first "{", quote or ";" and holds a character at least.
        const size_t open = nextEnd.From(p + 1);
        if (open == kNone) break;
        if (open < p + 2 || !t.Is(open, L'{')) continue;
        const size_t close = nextBrace.From(open + 1);
        if (close == kNone) break;
        removals.Replace(p, close + 1);
        p = close;
    }
    return std::move(removals).Result();
}

std::wstring RemoveEmptyRules(const std::wstring& style) {
    const FoldedText t(style);
    auto nextBraceOfEither = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'{') || t.Is(i, L'}'); });
    TextEdits removals(style);
    for (size_t p = 0; p < t.Size(); ++p) {
        if (t.IsSpace(p) || t.Is(p, L'{') || t.Is(p, L'}')) continue;
        // Every start before the same brace sees the same rest: it decides for all of them.
        const size_t brace = nextBraceOfEither.From(p + 1);
        if (brace == kNone) break;
        if (brace >= p + 2 && t.Is(brace, L'{')) {
            size_t i = brace + 1;
            while (t.IsSpace(i)) ++i;
            if (t.Is(i, L'}')) {
                removals.Replace(p, i + 1);
                p = i;
                continue;
            }
        }
        p = brace;
    }
    return std::move(removals).Result();
}

}  // namespace pelmora
