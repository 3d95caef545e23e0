/*
 * Makes GDI regions from a button style or a list of rectangles. Each new handle gets an owner at
 * once and a failed call throws, so callers never receive a null region.
 */
#include "activex/controls/drawing_win/window_regions.h"

#include "common/win/win_error.h"

namespace pelmora {

UniqueRegion MakeButtonRegion(int32_t style, int32_t width, int32_t height) {
    const ButtonShape shape = ShapeOfStyle(style);
    if (shape == ButtonShape::kRounded)
        return UniqueRegion(ThrowLastErrorIfNull(
            CreateRoundRectRgn(0, 0, width + 1, height + 1, kRoundedCornerDiameter, kRoundedCornerDiameter),
            L"CreateRoundRectRgn"));
    if (shape == ButtonShape::kRectangle)
        return UniqueRegion(ThrowLastErrorIfNull(CreateRectRgn(0, 0, width, height), L"CreateRectRgn"));
    // Vertices may lie on the width and height themselves, because the polygon leaves its right
    // and bottom edges out.
    std::vector<POINT> points;
    for (const PixelPoint& p : NotchedVertices(shape, width, height)) points.push_back({p.x, p.y});
    return UniqueRegion(ThrowLastErrorIfNull(
        CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE), L"CreatePolygonRgn"));
}

UniqueRegion MakeRegionFromRectangles(const std::vector<PixelRect>& rectangles) {
    // CombineRgn needs an existing region to write to. This empty one is also the result when
    // there are no rectangles.
    UniqueRegion shape(ThrowLastErrorIfNull(CreateRectRgn(0, 0, 0, 0), L"CreateRectRgn"));
    for (const PixelRect& r : rectangles) {
        // The union copies the piece's area, so the piece can be freed on each turn.
        UniqueRegion piece(ThrowLastErrorIfNull(CreateRectRgn(r.left, r.top, r.right, r.bottom), L"CreateRectRgn"));
        if (CombineRgn(shape.get(), shape.get(), piece.get(), RGN_OR) == ERROR)
            ThrowHresult(E_OUTOFMEMORY, L"CombineRgn");
    }
    return shape;
}

}  // namespace pelmora
