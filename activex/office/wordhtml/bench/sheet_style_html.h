#pragma once
// A synthetic sheet that Excel published as a web page, of a chosen size: tens of thousands of
// cells with the attributes, comments and pictures the spreadsheet clean-up targets.
#include <cstddef>
#include <string>

namespace pelmora::bench {

// A page of at least `utf8Bytes` bytes once encoded as UTF-8; rows vary with their number.
std::wstring MakeSheetStyleHtml(size_t utf8Bytes);

}  // namespace pelmora::bench
