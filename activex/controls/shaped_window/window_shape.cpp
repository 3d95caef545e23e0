/*
 * Scans the picture row by row, collects the runs of unmasked pixels, and either extends the
 * rectangles of the row above or starts new ones. The runs and their places in the result are
 * carried from one row to the next.
 */
#include "activex/controls/shaped_window/window_shape.h"

namespace pelmora {

std::vector<PixelRect> ShapeRectangles(int32_t width, int32_t height, Rgb maskColour,
                                       const std::function<Rgb(int32_t, int32_t)>& pixelAt) {
    std::vector<PixelRect> rectangles;
    std::vector<PixelRect> previousRow;  // the runs of the row above, as rectangles still growing
    std::vector<size_t> previousIndex;   // where each of them sits in `rectangles`
    for (int32_t y = 0; y < height; ++y) {
        std::vector<PixelRect> row;
        // The body moves `x` itself, by one masked pixel or by a whole run.
        for (int32_t x = 0; x < width;) {
            if (pixelAt(x, y) == maskColour) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < width && pixelAt(x, y) != maskColour) ++x;
            // `x` has stopped one past the run, which is the exclusive right edge.
            row.push_back({start, y, x, y + 1});
        }
        std::vector<size_t> rowIndex;
        // All runs must match: if one differs, every run of this row starts a new rectangle.
        const bool sameRuns = row.size() == previousRow.size() && [&] {
            for (size_t i = 0; i < row.size(); ++i)
                if (row[i].left != previousRow[i].left || row[i].right != previousRow[i].right) return false;
            return true;
        }();
        if (sameRuns && !row.empty()) {
            // Indexes are kept because push_back may move the rectangles in memory.
            for (size_t index : previousIndex) rectangles[index].bottom = y + 1;
            rowIndex = previousIndex;
        } else {
            for (const PixelRect& run : row) {
                rowIndex.push_back(rectangles.size());
                rectangles.push_back(run);
            }
        }
        // A fully masked row leaves both lists empty, so the next row cannot join across the gap.
        previousRow = std::move(row);
        previousIndex = std::move(rowIndex);
    }
    return rectangles;
}

}  // namespace pelmora
