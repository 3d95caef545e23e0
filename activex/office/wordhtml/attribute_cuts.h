#pragma once
// Single attributes taken out of (or changed in) the tags that carry them, each as its pattern
// does it to the first place in a tag where it matches, in one pass over the text. The patterns'
// way ("<td\s" then anything but ">" up to the attribute) tries every start inside a tag that
// never ends; here each tag is looked through once.
#include <string>

namespace pelmora {

// Excel's number values of cells: `(<td\s[^>]*?)\sx:num="[0-9\.]+?"([^>]*?>)` by `$1$2`.
std::wstring RemoveCellNumberValues(std::wstring text);
// Excel's bare number marks of cells, last in the tag: `(<td\s[^>]*?)\sx:num>` by `$1>`.
std::wstring RemoveCellNumberMarks(std::wstring text);
// Excel's text marks of tables: `(<table(?=\s)[^>]*?)\sx:str([^>]*?>)` by `$1$2`.
std::wstring RemoveTableTextMarks(std::wstring text);
// Excel's publishing mark of divisions: `(<div(?=\s)[^>]*?)\sx:publishsource="Excel"([^>]*?>)` by `$1$2`.
std::wstring RemovePublishingMarks(std::wstring text);
// Borderless tables given a border: `(<table(?=\s)[^>]*?)\sborder=0([^>]*?>)` by `$1 border=1$2`.
std::wstring GiveTablesABorder(std::wstring text);
// The same with a collapsed border, for plain mode: `<table([^>]*?)\sborder=0([^>]*?)>` by
// `<table$1 border=1 style="border-collapse:collapse;"$2>`.
std::wstring GiveTablesACollapsedBorder(std::wstring text);
// The VML shape names of images: `(<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>)` by `$1$2`.
std::wstring RemoveShapeNames(std::wstring text);

}  // namespace pelmora
