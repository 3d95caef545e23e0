#pragma once

namespace office_double {

// Puts a copied page on the clipboard as the application does: an enhanced metafile (blue,
// 100 + 10 * page pixels wide) and a bitmap (red, the same size). False when the clipboard
// cannot be opened.
bool PutPagePicture(int page);

}  // namespace office_double
