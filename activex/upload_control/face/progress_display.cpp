/*
 * Turns raw upload numbers into what is drawn: a row's share into an image number, the byte totals
 * into label text and bar value.
 */
#include "activex/upload_control/face/progress_display.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
int32_t ProgressImageIndex(double progress, int32_t width) {
    // NaN is replaced first, because clamp would let it through to the integer cast.
    const double share = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
    return static_cast<int32_t>(std::nearbyint(width * share)) + 1;
}

TotalDisplay TotalDisplayOf(const BlockUploadTotals& totals, bool withIndex, const UploadControlTexts& texts) {
    // After the last file, 3 done of 3, the minimum keeps the number at 3.
    const int64_t index = withIndex ? std::min(totals.doneCount + 1, totals.totalCount) : 0;
    TotalDisplay display;
    if (totals.totalBytes > 0) {
        const double share = static_cast<double>(totals.doneBytes + totals.currentFileBytes) /
                             static_cast<double>(totals.totalBytes) * 100;
        display.percent = static_cast<int32_t>(std::min(std::nearbyint(share), 100.0));
    }
    display.text = FillPlaceholder(texts.totalTemplate, L"{index}", std::to_wstring(index));
    display.text = WithCount(display.text, totals.totalCount);
    display.text = FillPlaceholder(display.text, L"{percent}", std::to_wstring(display.percent));
    return display;
}

}  // namespace pelmora
