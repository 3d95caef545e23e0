#include "activex/core/css/tag_rewrite.h"

#include <algorithm>
#include <functional>

#include "activex/core/css/tag_scan.h"
#include "activex/core/regex/match_folding.h"

namespace pelmora {
namespace {

constexpr size_t npos = std::wstring::npos;

// The word the attribute normalisation puts in place of a double quote inside a single-quoted
// style value for a moment.
constexpr wchar_t kMarker[] = L"RIRADIRARAR";
constexpr size_t kMarkerLength = sizeof kMarker / sizeof kMarker[0] - 1;

// `\s` + name + `="` at `at` (name of five letters: class or style): where the value starts.
size_t DoubleQuotedValueAt(const std::wstring& tag, size_t at, const wchar_t* name) {
    if (at + 8 > tag.size() || !IsPatternSpace(tag[at]) || !SameText(tag, at + 1, name, 5) || tag[at + 6] != L'=' ||
        tag[at + 7] != L'"')
        return npos;
    return at + 8;
}

// The single quote at `quote` opens a style value (`\sstyle\s*=\s*'`): where that blank stands.
size_t SingleQuotedStyleStart(const std::wstring& tag, size_t quote) {
    size_t at = quote;
    while (at > 0 && IsPatternSpace(tag[at - 1])) --at;
    if (at == 0 || tag[at - 1] != L'=') return npos;
    --at;
    while (at > 0 && IsPatternSpace(tag[at - 1])) --at;
    if (at < 6 || !SameText(tag, at - 5, L"style", 5) || !IsPatternSpace(tag[at - 6])) return npos;
    return at - 6;
}

// Calls `visit(position)` for every "<" in the tag, left to right, until it answers true.
template <typename Visit>
void ForEachOpening(const std::wstring& tag, Visit visit) {
    for (size_t at = tag.find(L'<'); at != npos; at = tag.find(L'<', at + 1))
        if (visit(at)) return;
}

// The leftmost "<" with such a name: the end of that name, or npos.
size_t FirstLetterNameEnd(const std::wstring& tag) {
    size_t found = npos;
    ForEachOpening(tag, [&](size_t open) { return (found = LetterNameEnd(tag, open)) != npos; });
    return found;
}

// A double-quoted class attribute whose value is `className`, its blank at or after `from`.
bool CarriesClass(const std::wstring& tag, size_t from, const std::wstring& className) {
    for (size_t at = from; at < tag.size(); ++at) {
        const size_t value = DoubleQuotedValueAt(tag, at, L"class");
        if (value != npos && SameText(tag, value, className) && value + className.size() < tag.size() &&
            tag[value + className.size()] == L'"')
            return true;
    }
    return false;
}

void SortLastFirst(std::vector<size_t>& positions) {
    std::sort(positions.begin(), positions.end(), std::greater<size_t>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

}  // namespace

void TagRewriter::Rewrite(std::wstring& tag) {
    QuoteFirstClassValue(tag);
    if (tag.find(L'\'') != npos) {
        MarkDoubleQuotesInSingleQuotedStyles(tag);
        RequoteFirstSingleQuotedStyle(tag);
    }
    TurnMarkersIntoQuotes(tag);
    ApplyRules(tag);
    MergeStyleAttributes(tag);
    RemoveFirstClassAttribute(tag);
}

// `(<[^>]*?)(\sclass\s*=\s*)('?)([a-zA-Z0-9]+)\3([^>]*?>)` -> `$1 class="$4"$5`, first match only.
void TagRewriter::QuoteFirstClassValue(std::wstring& tag) {
    const size_t n = tag.size();
    for (size_t at = 1; at + 6 < n; ++at) {
        if (!IsPatternSpace(tag[at]) || !SameText(tag, at + 1, L"class", 5)) continue;
        size_t p = at + 6;
        while (p < n && IsPatternSpace(tag[p])) ++p;
        if (p == n || tag[p] != L'=') continue;
        ++p;
        while (p < n && IsPatternSpace(tag[p])) ++p;
        const bool quoted = p < n && tag[p] == L'\'';
        const size_t from = quoted ? p + 1 : p;
        size_t to = from;
        while (to < n && IsPatternLetterOrDigit(tag[to])) ++to;
        if (to == from || (quoted && (to == n || tag[to] != L'\''))) continue;
        scratch_.assign(tag, 0, at);
        scratch_ += L" class=\"";
        scratch_.append(tag, from, to - from);
        scratch_ += L'"';
        scratch_.append(tag, quoted ? to + 1 : to, npos);
        tag.swap(scratch_);
        return;
    }
}

// `(<[^>]*?\sstyle\s*=\s*'[^>']*?)"([^>']*?'[^>]*?>)` -> `$1RIRADIRARAR$2` until nothing changes:
// every double quote of every closed single-quoted style value becomes the marker.
void TagRewriter::MarkDoubleQuotesInSingleQuotedStyles(std::wstring& tag) {
    size_t copied = 0;
    for (size_t open = tag.find(L'\''); open != npos;) {
        const size_t close = tag.find(L'\'', open + 1);
        if (close == npos) break;
        if (SingleQuotedStyleStart(tag, open) != npos) {
            for (size_t at = open + 1; at < close; ++at) {
                if (tag[at] != L'"') continue;
                if (copied == 0) scratch_.clear();
                scratch_.append(tag, copied, at - copied);
                scratch_ += kMarker;
                copied = at + 1;
            }
        }
        open = close;
    }
    if (copied == 0) return;
    scratch_.append(tag, copied, npos);
    tag.swap(scratch_);
}

// `(<[^>]*?)(\sstyle\s*=\s*)'([^>']*?)'([^>]*?>)` -> `$1 style="$3"$4`, first match only.
void TagRewriter::RequoteFirstSingleQuotedStyle(std::wstring& tag) {
    for (size_t open = tag.find(L'\''); open != npos;) {
        const size_t close = tag.find(L'\'', open + 1);
        if (close == npos) return;
        const size_t start = SingleQuotedStyleStart(tag, open);
        if (start != npos) {
            scratch_.assign(tag, 0, start);
            scratch_ += L" style=\"";
            scratch_.append(tag, open + 1, close - open - 1);
            scratch_ += L'"';
            scratch_.append(tag, close + 1, npos);
            tag.swap(scratch_);
            return;
        }
        open = close;
    }
}

// `(<[^>]*?)RIRADIRARAR([^>]*?>)` -> `$1'$2` until nothing changes. A quote cannot be part of
// the marker, so that is every marker left to right, none overlapping the one before.
void TagRewriter::TurnMarkersIntoQuotes(std::wstring& tag) {
    size_t copied = 0;
    for (size_t at = 1; at + kMarkerLength <= tag.size();) {
        if (!SameText(tag, at, kMarker, kMarkerLength)) {
            ++at;
            continue;
        }
        if (copied == 0) scratch_.clear();
        scratch_.append(tag, copied, at - copied);
        scratch_ += L'\'';
        at += kMarkerLength;
        copied = at;
    }
    if (copied == 0) return;
    scratch_.append(tag, copied, npos);
    tag.swap(scratch_);
}

// Each pass runs its rules from the last to the first. A rule selects the leftmost "<" of the
// tag that fits its head; the class it needs must stand after that head.
void TagRewriter::ApplyRules(std::wstring& tag) {
    chosen_.clear();
    classRules_.clear();
    for (size_t at = 1; at < tag.size(); ++at) {
        const size_t value = DoubleQuotedValueAt(tag, at, L"class");
        if (value == npos) continue;
        const size_t close = tag.find(L'"', value);
        if (close == npos) break;
        FoldInto(tag.data() + value, tag.data() + close, folded_);
        if (const auto* rules = plan_.TagWithClassFor(folded_))
            chosen_.insert(chosen_.end(), rules->begin(), rules->end());
        if (const auto* rules = plan_.ClassFor(folded_))
            classRules_.insert(classRules_.end(), rules->begin(), rules->end());
    }
    SortLastFirst(chosen_);
    for (size_t rule : chosen_) ApplyTagWithClass(tag, plan_.tagWithClass()[rule]);
    SortLastFirst(classRules_);
    for (size_t rule : classRules_) ApplyClass(tag, plan_.classOnly()[rule]);

    // Tag keys are letters only, so a name running into the next "<" needs no look-up (which
    // also keeps a run of "<" without blanks from being read again for each of them).
    chosen_.clear();
    ForEachOpening(tag, [&](size_t open) {
        size_t end = open + 1;
        while (end < tag.size() && !IsPatternSpace(tag[end]) && tag[end] != L'>' && tag[end] != L'<') ++end;
        if (end < tag.size() && tag[end] == L'<') return false;
        FoldInto(tag.data() + open + 1, tag.data() + end, folded_);
        if (const auto* rules = plan_.TagFor(folded_)) chosen_.insert(chosen_.end(), rules->begin(), rules->end());
        return false;
    });
    SortLastFirst(chosen_);
    for (size_t rule : chosen_) ApplyTag(tag, plan_.tag()[rule]);
}

// `(<head)(?=\s)([^>]*\sclass="name"[^>]*?>)` -> `$1 style="..."$2`
bool TagRewriter::ApplyTagWithClass(std::wstring& tag, const PlannedRule& rule) {
    size_t at = npos;
    ForEachOpening(tag, [&](size_t open) {
        const size_t end = open + 1 + rule.head.size();
        if (end < tag.size() && SameText(tag, open + 1, rule.head) && IsPatternSpace(tag[end])) at = end;
        return at != npos;
    });
    if (at == npos || !CarriesClass(tag, at, rule.className)) return false;
    tag.insert(at, rule.attribute);
    return true;
}

// `(<[a-zA-Z]+?)(?=\s)([^>]*\sclass="name"[^>]*?>)` -> `$1 style="..."$2`
bool TagRewriter::ApplyClass(std::wstring& tag, const PlannedRule& rule) {
    const size_t at = FirstLetterNameEnd(tag);
    if (at == npos || !CarriesClass(tag, at, rule.className)) return false;
    tag.insert(at, rule.attribute);
    return true;
}

// `(<key)(?=[\s>])([^>]*?>)` -> `$1 style="..."$2`
bool TagRewriter::ApplyTag(std::wstring& tag, const PlannedRule& rule) {
    size_t at = npos;
    ForEachOpening(tag, [&](size_t open) {
        const size_t end = open + 1 + rule.head.size();
        if (end < tag.size() && SameText(tag, open + 1, rule.head) && (IsPatternSpace(tag[end]) || tag[end] == L'>'))
            at = end;
        return at != npos;
    });
    if (at == npos) return false;
    tag.insert(at, rule.attribute);
    return true;
}

// `(<[a-zA-Z]+?)(?=\s)([^>]*)\sstyle="([^">]*?)"([^>]*)\sstyle="([^">]*?)"([^>]*>)`
//   -> `$1$2 style="$3;$5" $4 $6` until nothing changes. The greedy groups take the last style
// attribute and the last one that ends before it; the tag is the leftmost with a name of letters.
void TagRewriter::MergeStyleAttributes(std::wstring& tag) {
    const size_t nameEnd = FirstLetterNameEnd(tag);
    if (nameEnd == npos) return;
    while (true) {
        styles_.clear();
        for (size_t at = nameEnd; at < tag.size(); ++at) {
            const size_t value = DoubleQuotedValueAt(tag, at, L"style");
            if (value == npos) continue;
            const size_t close = tag.find(L'"', value);
            if (close != npos) styles_.push_back({at, value, close});
        }
        if (styles_.size() < 2) return;
        const Attribute last = styles_.back();
        const Attribute* first = nullptr;
        for (size_t i = styles_.size() - 1; i-- > 0;)
            if (styles_[i].close < last.start) {
                first = &styles_[i];
                break;
            }
        if (first == nullptr) return;
        scratch_.assign(tag, 0, first->start);
        scratch_ += L" style=\"";
        scratch_.append(tag, first->value, first->close - first->value);
        scratch_ += L';';
        scratch_.append(tag, last.value, last.close - last.value);
        scratch_ += L"\" ";
        scratch_.append(tag, first->close + 1, last.start - first->close - 1);
        scratch_ += L' ';
        scratch_.append(tag, last.close + 1, npos);
        tag.swap(scratch_);
    }
}

// `(<[^>]*?)\sclass="[^">]*"([^>]*>)` -> `$1$2`, first match only.
void TagRewriter::RemoveFirstClassAttribute(std::wstring& tag) {
    for (size_t at = 1; at < tag.size(); ++at) {
        const size_t value = DoubleQuotedValueAt(tag, at, L"class");
        if (value == npos) continue;
        const size_t close = tag.find(L'"', value);
        if (close == npos) return;
        tag.erase(at, close + 1 - at);
        return;
    }
}

}  // namespace pelmora
