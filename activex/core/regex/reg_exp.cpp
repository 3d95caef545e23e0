/*
 * Searches wide text with compiled patterns to replace, extract, test or list matches. The public
 * functions compile their pattern and drive one search loop, ForEachMatch, with a lambda that
 * handles each match. Replacing adds ReplaceInto, which copies the text between matches and has
 * AppendReplacement expand the rest through a BoostMatchView. Matches hold iterators into the
 * searched string, so it must stay unchanged until the callbacks are done.
 */
#include "activex/core/regex/reg_exp.h"

#include "activex/core/regex/compiled_pattern.h"
#include "activex/core/regex/replacement.h"

namespace pelmora {
namespace {

using regex_detail::CompiledPattern;
using Iterator = std::wstring::const_iterator;

// Keeps a reference to the match and a pointer to the subject, so it must not outlive the callback
// that builds it. Offsets count from the start of the whole subject, not from where the search
// resumed.
class BoostMatchView final : public regex_detail::MatchView {
public:
    BoostMatchView(const std::wstring& subject, const boost::wsmatch& match, int groups) : match_(match) {
        text = &subject;
        matchStart = static_cast<size_t>(match[0].first - subject.begin());
        matchEnd = static_cast<size_t>(match[0].second - subject.begin());
        groupCount = groups;
    }
    void AppendGroup(int n, std::wstring& out) const override {
        if (match_[n].matched) out.append(match_[n].first, match_[n].second);
    }

private:
    const boost::wsmatch& match_;
};

// Calls `onMatch(match)` for every match in the order a global script search finds them:
// after an empty match the next search starts one character further on.
template <typename OnMatch>
void ForEachMatch(const std::wstring& text, const CompiledPattern& pattern, bool firstOnly, OnMatch onMatch) {
    const Iterator begin = text.begin();
    const Iterator end = text.end();
    Iterator from = begin;
    boost::wsmatch m;
    try {
        while (true) {
            auto flags = regex_detail::kMatchFlags;
            // With this flag and the begin argument, ^ and \b take the character before from into
            // account. Otherwise a resumed search would look like the start of the text, and ^a
            // could match twice in "aa".
            if (from != begin) flags |= boost::regex_constants::match_prev_avail;
            if (!boost::regex_search(from, end, m, pattern.expression, flags, begin)) return;
            onMatch(m);
            if (firstOnly) return;
            if (m[0].first != m[0].second) {
                from = m[0].second;
            } else {
                // There is no character to step over at the end, so an empty match there finishes
                // the scan. After "a" at 1, a* on "ba" still gets one more search and finds the
                // empty match at 2.
                if (m[0].second == end) return;
                from = m[0].second + 1;
            }
        }
    } catch (const RegExpError&) {
        // RegExpError is itself a runtime_error: without this handler, the group number error from
        // RegSubMatch would be replaced by the limits text.
        throw;
    } catch (const std::runtime_error&) {
        // Boost gives up on matches beyond its complexity and memory limits.
        throw RegExpError(kMatchBeyondLimitsText);
    }
}

// Every match of `text` replaced into `out`; false, with `out` untouched, when nothing matches.
bool ReplaceInto(const std::wstring& text, const CompiledPattern& compiled, const std::wstring& replacement,
                 std::wstring& out) {
    // End of the previous match. Replacing a by "-" in "xay" appends "x" and "-", sets this to 2,
    // and the tail after the loop adds "y".
    size_t copied = 0;
    bool any = false;
    ForEachMatch(text, compiled, false, [&](const boost::wsmatch& m) {
        // Clearing only at the first match keeps the promise for a failed search and still drops
        // what an earlier RegReplaceAll pass left in the buffer.
        if (!any) {
            out.clear();
            out.reserve(text.size());
        }
        any = true;
        const BoostMatchView view(text, m, compiled.groupCount);
        out.append(text, copied, view.matchStart - copied);
        regex_detail::AppendReplacement(replacement, view, out);
        copied = view.matchEnd;
    });
    if (any) out.append(text, copied, std::wstring::npos);
    return any;
}

}  // namespace

std::wstring RegReplace(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement) {
    std::wstring out;
    if (ReplaceInto(text, *regex_detail::CompilePattern(pattern), replacement, out)) return out;
    return text;
}

std::wstring RegReplace(std::wstring&& text, const std::wstring& pattern, const std::wstring& replacement) {
    std::wstring out;
    if (ReplaceInto(text, *regex_detail::CompilePattern(pattern), replacement, out)) return out;
    return std::move(text);
}

std::wstring RegReplaceAll(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement) {
    const auto compiled = regex_detail::CompilePattern(pattern);
    // Each pass reads current and writes next, then the two swap, which reuses their buffers.
    // Replacing aa by "a" turns "aaaa" into "aa", then "a", and the next pass finds nothing.
    std::wstring current, next;
    // A pass that matches nothing changes nothing: no copy and no comparison to find that out.
    if (!ReplaceInto(text, *compiled, replacement, current) || current == text) return text;
    while (ReplaceInto(current, *compiled, replacement, next) && next != current) current.swap(next);
    return current;
}

std::wstring RegSubMatch(const std::wstring& text, const std::wstring& pattern, int group) {
    const auto compiled = regex_detail::CompilePattern(pattern);
    std::wstring result;
    ForEachMatch(text, *compiled, true, [&](const boost::wsmatch& m) {
        // Like the script component, the group number is only looked at when there is a match.
        if (group < 0 || group >= compiled->groupCount)
            throw RegExpError("group " + std::to_string(group) + " is beyond the groups of the pattern");
        // Slot 0 is the whole match, hence the shift by one. For (a)|(b) on "b", group 0 took no
        // part and the result stays empty.
        if (m[group + 1].matched) result.assign(m[group + 1].first, m[group + 1].second);
    });
    return result;
}

bool RegTest(const std::wstring& pattern, const std::wstring& text) {
    const auto compiled = regex_detail::CompilePattern(pattern);
    bool found = false;
    ForEachMatch(text, *compiled, true, [&](const boost::wsmatch&) { found = true; });
    return found;
}

std::vector<RegExpMatch> RegExecute(const std::wstring& text, const std::wstring& pattern) {
    const auto compiled = regex_detail::CompilePattern(pattern);
    std::vector<RegExpMatch> matches;
    ForEachMatch(text, *compiled, false, [&](const boost::wsmatch& m) {
        RegExpMatch match;
        match.position = static_cast<size_t>(m[0].first - text.begin());
        match.value.assign(m[0].first, m[0].second);
        // Groups that took no part still get an entry, so group g is always at index g - 1.
        for (int g = 1; g <= compiled->groupCount; ++g)
            match.groups.push_back(m[g].matched ? std::wstring(m[g].first, m[g].second) : std::wstring());
        matches.push_back(std::move(match));
    });
    return matches;
}

}  // namespace pelmora
