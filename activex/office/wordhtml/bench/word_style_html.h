#pragma once
// A synthetic Word web-page export of a chosen size, carrying the markup the clean-up targets.
#include <cstddef>
#include <string>

namespace pelmora::bench {

// A page of at least `utf8Bytes` bytes once encoded as UTF-8. Blocks vary with their number so
// no two paragraphs are the same text.
std::wstring MakeWordStyleHtml(size_t utf8Bytes);

size_t Utf8Length(const std::wstring& text);
std::string ToUtf8(const std::wstring& text);

}  // namespace pelmora::bench
