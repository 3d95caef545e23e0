/*
 * Expands the replacement text for one match in a single pass from left to right, appending to
 * what the caller has already gathered. Inserted text is not scanned again, so a "$1" inside a
 * captured group stays literal.
 */
#include "activex/core/regex/replacement.h"

#include "activex/core/regex/pattern_characters.h"

namespace pelmora::regex_detail {

void AppendReplacement(const std::wstring& replacement, const MatchView& match, std::wstring& out) {
    const size_t n = replacement.size();
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = replacement[i];
        // A "$" at the very end has nothing to refer to and is copied.
        if (c != '$' || i + 1 >= n) {
            out += c;
            continue;
        }
        const wchar_t next = replacement[i + 1];
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            out.append(*match.text, match.matchStart, match.matchEnd - match.matchStart);
            ++i;
        } else if (next == '`') {
            // Taken from the subject, so replacements already made for earlier matches do not show
            // here.
            out.append(*match.text, 0, match.matchStart);
            ++i;
        } else if (next == '\'') {
            out.append(*match.text, match.matchEnd, std::wstring::npos);
            ++i;
        } else if (IsDigit(next)) {
            // Two digits name a group when the pattern has that many; otherwise one digit does
            // and the second is text. A reference to a missing group stays as written.
            const int one = next - '0';
            // With 3 groups, "$12" gives group 1 followed by "2"; with 12 groups it gives group
            // 12. "$01" is group 1.
            const bool hasSecond = i + 2 < n && IsDigit(replacement[i + 2]);
            const int two = hasSecond ? one * 10 + (replacement[i + 2] - '0') : 0;
            if (hasSecond && two >= 1 && two <= match.groupCount) {
                match.AppendGroup(two, out);
                i += 2;
            } else if (one >= 1 && one <= match.groupCount) {
                match.AppendGroup(one, out);
                i += 1;
            } else {
                // Only the "$" is written; the digit is copied on the next turn, so "$0" comes out
                // unchanged.
                out += c;
            }
        } else {
            out += c;
        }
    }
}

}  // namespace pelmora::regex_detail
