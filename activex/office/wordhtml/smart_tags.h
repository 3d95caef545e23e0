#pragma once
// Smart-tag elements of Word HTML ("<st1:place ...>Paris</st1:place>") replaced by their content.
#include <string>

namespace pelmora {

// Every smart-tag element replaced by its content, matched as the ignore-case pattern
// `<(st[0-9]+:\w+)[^>]*?>([\s\S]+?)</\1>` replaced by `$2` matches, in one pass over the text.
// That includes the pattern's odd readings: a tag whose name is longer than any closing tag
// backs off to the longest prefix of the name (at least one character after the colon) that has
// a closing tag further on, so "<st1:country-region>" waits for a "</st1:country>", and
// "<st1:placename>a</st1:place>" loses both tags; the content is never empty; nested elements of
// one name end at the first closing tag.
std::wstring UnwrapSmartTags(std::wstring text);

}  // namespace pelmora
