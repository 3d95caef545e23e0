#pragma once
// Table rows whose cells hold nothing to show, removed in one pass.
#include <string>

namespace pelmora {

enum class BlankCells {
    Empty,      // `<td[^>]*?></td>`: nothing at all between the cell's tags
    WhiteSpace  // `<td[^>]*?>[\s\u3000]*?</td>`: white space, the ideographic space included
};

// Every row (with attributes) of one or more such cells removed, as the ignore-case pattern
// `<tr\s[^>]*?>\s*?(CELL\s*?)+?</tr>` does.
std::wstring RemoveBlankRows(const std::wstring& text, BlankCells cells);

}  // namespace pelmora
