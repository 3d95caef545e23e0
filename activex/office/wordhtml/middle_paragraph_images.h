#pragma once
// Formula pictures of Word HTML: the first picture after the start of a paragraph that its style
// centres vertically gets the same vertical centring.
#include <string>

namespace pelmora {

// ` style="vertical-align:middle;"` written after "<img" as the ignore-case pattern
// `(<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>[\s\S]*?<img)`
// `(\s[^>]+?>[\s\S]*?</p>)` replaced by `$1 style="vertical-align:middle;"$2` writes it, in one pass
// over the text. That includes the pattern's reach: the picture is the first one after the
// paragraph's opening tag that is followed by white space, one more character, a ">" and later a
// "</p>", even when it stands in a later paragraph; the match ends at the first "</p>" after it.
std::wstring CentreImagesOfMiddleParagraphs(std::wstring text);

}  // namespace pelmora
