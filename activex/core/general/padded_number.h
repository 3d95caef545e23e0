#pragma once
// Zero-padded decimal numbers, as numbered file names use them.
#include <cstdint>
#include <string>

namespace pelmora {

// Decimal text of `number`, zero-padded to at least `width` digits, or to the digit count of
// `maximum` when that is wider. Digits are never dropped, so numbered files stay distinct.
std::wstring PadNumber(int32_t number, int32_t width, int32_t maximum);

}  // namespace pelmora
