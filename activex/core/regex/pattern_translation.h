#pragma once
// Script (ECMAScript, third edition with the usual browser leniencies) pattern syntax
// rewritten into Boost.Regex's Perl syntax, so that every construct means what the script
// engine makes of it rather than what Boost would: `.`, \d \w \s \b stay ASCII/ECMAScript
// sized, \uXXXX is a character, identity escapes such as \< stay literal, and a
// back-reference to a group that took no part matches the empty text. Groups that match any
// one character ("([^a]|a)") become a class, which Boost repeats without backtracking memory.
#include <string>

namespace pelmora::regex_detail {

// The pattern in Boost syntax. Throws RegExpError for a pattern that cannot be translated
// (a trailing backslash, an unclosed class); Boost reports everything else when compiling.
std::wstring TranslateScriptPattern(const std::wstring& pattern);

// Number of capturing groups the script engine sees in the pattern.
int CountCapturingGroups(const std::wstring& pattern);

}  // namespace pelmora::regex_detail
