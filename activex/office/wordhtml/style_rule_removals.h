#pragma once
// Whole pieces of a style sheet taken out in one pass each: style tags, behaviour rules, at-rules
// and empty rules. Their patterns search from every possible start to the next "}" (or ">"),
// which costs the square of the text when that end never comes; these scans read ahead once.
#include <string>

namespace pelmora {

// Opening and closing style tags that end on their line: `</?style.*?>` removed.
std::wstring RemoveStyleTags(const std::wstring& style);

// Smart-tag behaviour rules: `st[0-9]+\\:\*\s*\{\s*behavior:url\(#ieooui\)[^\}]*?\}` removed.
std::wstring RemoveSmartTagBehaviourRules(const std::wstring& style);
// VML behaviour rules of namespaces and of classes, one pattern after the other:
//   [\w]+\\:\*\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\}
//   [\w\.]+\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\}
std::wstring RemoveVmlBehaviourRules(const std::wstring& style);

// At-rules with their blocks (page and font definitions): `@[^\{";]+?\{[^\}]*?\}` removed.
std::wstring RemoveAtRules(const std::wstring& style);

// Rules without declarations: `[^\s\}\{][^\}\{]+?\{\s*?\}` removed.
std::wstring RemoveEmptyRules(const std::wstring& style);

}  // namespace pelmora
