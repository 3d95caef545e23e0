#include "activex/core/css/merge_css_older.h"

#include <algorithm>
#include <climits>

#include "activex/core/css/merge_style_attribute.h"
#include "activex/core/css/rule_table.h"
#include "activex/core/css/tag_name_keys.h"
#include "activex/core/css/tag_scan.h"
#include "activex/core/general/text_edits.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {
namespace {

constexpr size_t npos = std::wstring::npos;

bool IsQuote(wchar_t c) { return c == L'\'' || c == L'"'; }

// A class attribute: where its blank stands, its value, and where the attribute ends.
struct ClassAttribute {
    size_t start, value, valueEnd, end;
};

// `\sclass\s*=\s*(["']?)([\w]+)\1` at `at`, within the tag's text before `limit` (its ">").
bool ClassAttributeAt(const std::wstring& tag, size_t at, size_t limit, ClassAttribute& found) {
    if (!IsPatternSpace(tag[at]) || at + 6 > limit || !SameText(tag, at + 1, L"class", 5)) return false;
    size_t p = at + 6;
    while (p < limit && IsPatternSpace(tag[p])) ++p;
    if (p == limit || tag[p] != L'=') return false;
    ++p;
    while (p < limit && IsPatternSpace(tag[p])) ++p;
    const bool quoted = p < limit && IsQuote(tag[p]);
    const size_t value = quoted ? p + 1 : p;
    size_t valueEnd = value;
    while (valueEnd < limit && IsPatternWordCharacter(tag[valueEnd])) ++valueEnd;
    if (valueEnd == value) return false;
    // A quote that does not close right after the word: the pattern tries the value without the
    // quote, which then starts with no word character.
    if (quoted && (valueEnd == limit || tag[valueEnd] != tag[p])) return false;
    found = {at, value, valueEnd, quoted ? valueEnd + 1 : valueEnd};
    return true;
}

class TagMerger {
public:
    TagMerger(const Collection& rules, const TagNameKeys& tagKeys) : rules_(rules), tagKeys_(tagKeys) {}

    // `tag` runs from the first "<" after the previous ">" to the next ">" (included); false when
    // neither step changes it.
    bool Rewrite(std::wstring& tag) {
        const bool classed = MergeClassRules(tag);
        const bool named = MergeTagRules(tag);
        return classed || named;
    }

private:
    // Step 1. The pattern's greedy run before `\sclass` takes the last class attribute that fits,
    // and a later "<" of the same tag can only see fewer of them than the first one with a name.
    bool MergeClassRules(std::wstring& tag) {
        const size_t limit = tag.size() - 1;
        size_t nameEnd = npos, open = 0;
        for (open = tag.find(L'<'); open != npos && open < limit; open = tag.find(L'<', open + 1))
            if ((nameEnd = LetterNameEnd(tag, open)) != npos) break;
        if (nameEnd == npos || nameEnd >= limit) return false;
        ClassAttribute attribute{};
        bool found = false;
        for (size_t at = limit; at-- > nameEnd;)
            if ((found = ClassAttributeAt(tag, at, limit, attribute))) break;
        if (!found) return false;

        const std::wstring className = ToLowerText(tag.substr(attribute.value, attribute.valueEnd - attribute.value));
        const std::wstring name = ToLowerText(tag.substr(open + 1, nameEnd - open - 1));
        std::wstring rewritten = tag.substr(open, attribute.start - open);
        rewritten.append(tag, attribute.end, npos);
        for (const std::wstring& key : {name + L"." + className, L"." + className}) {
            const int32_t position = rules_.KeyIndex(key);
            if (position != -1) rewritten = MergeStyleAttribute(rewritten, rules_.Item(position));
        }
        tag.replace(open, npos, rewritten);
        return true;
    }

    // Step 2. Each key in table order meets the tag as the keys before it left it; the next key
    // to apply is looked for again after each one, since what one writes may hold a "<" or ">".
    bool MergeTagRules(std::wstring& tag) {
        if (tagKeys_.empty()) return false;
        bool changed = false;
        for (int32_t applied = 0;;) {
            int32_t next = INT32_MAX;
            for (size_t open = tag.find(L'<'); open != npos; open = tag.find(L'<', open + 1))
                tagKeys_.ForEachAt(tag, open, [&](int32_t position) {
                    if (position > applied) next = std::min(next, position);
                });
            if (next == INT32_MAX) return changed;
            ApplyTagRule(tag, rules_.Key(next), rules_.Item(next));
            applied = next;
            changed = true;
        }
    }

    // Every match of `<` + key + `(?=\s)[^>]*?>` in the tag, replaced at once.
    static void ApplyTagRule(std::wstring& tag, const std::wstring& key, const std::wstring& declarations) {
        TextEdits edits(tag);
        for (size_t open = tag.find(L'<'); open != npos;) {
            if (!TagNameKeys::KeyAt(tag, open, key)) {
                open = tag.find(L'<', open + 1);
                continue;
            }
            const size_t close = tag.find(L'>', open + 1 + key.size());
            if (close == npos) break;
            edits.Replace(open, close + 1, MergeStyleAttribute(tag.substr(open, close + 1 - open), declarations));
            open = tag.find(L'<', close + 1);
        }
        tag = std::move(edits).Result();
    }

    const Collection& rules_;
    const TagNameKeys& tagKeys_;
};

}  // namespace

std::wstring MergeCss(const std::wstring& html, const std::wstring& css) {
    const Collection rules = ReadStyleRules(css, DoubleQuotes::Kept);
    const TagNameKeys tagKeys(rules);
    TagMerger rewriter(rules, tagKeys);
    TextEdits edits(html);
    std::wstring tag;
    const wchar_t* const text = html.data();
    size_t from = 0;
    for (size_t close = html.find(L'>'); close != npos; from = close + 1, close = html.find(L'>', from)) {
        const size_t open = static_cast<size_t>(std::find(text + from, text + close, L'<') - text);
        if (open == close) continue;
        tag.assign(html, open, close + 1 - open);
        if (rewriter.Rewrite(tag)) edits.Replace(open, close + 1, tag);
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
