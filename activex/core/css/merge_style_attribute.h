#pragma once
// MergeCss's routine for writing declarations into one tag (merge_css_older.h).
#include <string>

namespace pelmora {

// `tag` (its text up to and with its ">") with `declarations` written in front of its style,
// their double quotes made single:
//   - into the first style attribute whose quoted value closes before a ">", as
//     `([^>]+?\sstyle\s*=)\s*(['"])([^>]*?)\2([^>]*?>)` finds it: the attribute is rebuilt as
//     style="declarations;old value", the old value's double quotes made single, the blanks
//     between "=" and the value dropped; the rest of the tag stays as it was;
//   - when the tag has no such attribute, as a new attribute ` style="declarations"` before the
//     tag's last character.
// One reading of the tag, in time linear in its length.
std::wstring MergeStyleAttribute(const std::wstring& tag, const std::wstring& declarations);

}  // namespace pelmora
