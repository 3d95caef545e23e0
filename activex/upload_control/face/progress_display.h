#pragma once
// What the upload control shows of progress: the image of a row and the total label.
#include <cstdint>
#include <string>

#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/face/control_texts.h"

namespace pelmora {

// Width in pixels of the progress images' drawing area: as wide as the "progress" column.
constexpr int32_t kProgressImageWidth = 102;

// The 1-based index of the progress image for `progress` (0 to 1; anything above 1, such as the
// 100 of a finished file, counts as 1, and below 0 as 0) among `width` + 1 images: image k shows
// the share (k - 1) / width. The share is rounded to the nearest image, halves to even.
int32_t ProgressImageIndex(double progress, int32_t width = kProgressImageWidth);

struct TotalDisplay {
    std::wstring text;    // the total label
    int32_t percent = 0;  // the total bar, 0 to 100
};

// The total label and bar: with `withIndex` the file in progress is numbered (DoneCount + 1, at
// most TotalCount), otherwise 0; the percentage of the bytes acknowledged, rounded halves to even,
// at most 100, and 0 when there are no bytes.
TotalDisplay TotalDisplayOf(const BlockUploadTotals& totals, bool withIndex, const UploadControlTexts& texts);

}  // namespace pelmora
