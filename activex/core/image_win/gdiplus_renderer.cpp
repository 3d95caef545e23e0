/*
 * Draws pictures and simple shapes through GDI+'s flat functions and reports success as a bool.
 * Drawing calls given a device context build a graphics object for that one call, so their quality
 * settings and rotation end with it. Calls given a graphics object use the settings and world
 * transform it already has, which is why rotation and reset are separate calls there. Image-class
 * calls take missing sizes and the colour attributes from the image, while closed shapes share one
 * fill-then-outline path.
 */
#include "activex/core/image_win/gdiplus_renderer.h"

#include <vector>

#include "activex/core/image/image_maths.h"
#include "activex/core/image_win/gdiplus_image.h"

namespace pelmora {

namespace {

bool Succeeded(Gdiplus::GpStatus status) { return status == Gdiplus::Ok; }

// The fill of a shape or background: the caller's brush, or a solid brush of the colour that
// lives as long as this object, or none.
class FillBrush {
public:
    // The caller's brush wins over the colour. Only the exact value 0 means no fill: 0x00FFFFFF,
    // though fully transparent, still makes a brush. If the brush cannot be made, get() returns
    // null and the fill is left out.
    FillBrush(uint32_t argb, Gdiplus::GpBrush* given) : brush_(given) {
        if (brush_ || argb == 0) return;
        Gdiplus::GpSolidFill* solid = nullptr;
        if (Succeeded(GP::GdipCreateSolidFill(argb, &solid))) {
            owned_.reset(solid);
            brush_ = solid;
        }
    }
    Gdiplus::GpBrush* get() const { return brush_; }

private:
    // Stays empty when the caller gave the brush, so a borrowed brush is never released here.
    UniqueGpBrush owned_;
    Gdiplus::GpBrush* brush_;
};

// Sizes of 0 in a picture's rectangle become the picture's own.
PixelRect WithPictureSize(PixelRect rect, const GdiplusImage& image) {
    // Each side is replaced on its own: {10, 10, 0, 40} with a 200 x 100 picture becomes {10, 10,
    // 200, 40}. Negative sizes pass through unchanged.
    if (rect.width == 0) rect.width = image.Width();
    if (rect.height == 0) rect.height = image.Height();
    return rect;
}

// Failures of these settings leave GDI+'s defaults, which still draw.
void ApplyQuality(Gdiplus::GpGraphics* graphics, const RenderQuality& quality) {
    GP::GdipSetSmoothingMode(graphics, static_cast<Gdiplus::SmoothingMode>(quality.smoothing));
    GP::GdipSetCompositingQuality(graphics, static_cast<Gdiplus::CompositingQuality>(quality.compositing));
    GP::GdipSetPixelOffsetMode(graphics, static_cast<Gdiplus::PixelOffsetMode>(quality.pixelOffset));
    GP::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(quality.interpolation));
}

// Fill (when a brush results) then outline (when a pen is given); the last step's result, false
// when neither ran.
template <typename Fill, typename Outline>
bool FillThenOutline(Gdiplus::GpPen* pen, uint32_t fillArgb, Gdiplus::GpBrush* brush, Fill fill, Outline outline) {
    // Must live through the fill, as it may own the brush in use. The outline comes second so that
    // the fill does not cover its inner half. With both given, a failed fill followed by a good
    // outline still returns true.
    const FillBrush background(fillArgb, brush);
    bool drawn = false;
    if (background.get()) drawn = Succeeded(fill(background.get()));
    if (pen) drawn = Succeeded(outline(pen));
    return drawn;
}

// Turns the world by `angle` degrees (prepended), then moves it to the anchor (appended).
bool TurnAbout(Gdiplus::GpGraphics* graphics, float angle, float anchorX, float anchorY) {
    // The order makes the local origin land on the anchor. With 90 degrees and anchor (60, 35),
    // point (50, 0) first turns to (0, 50), then moves to (60, 85). Moving before turning would
    // swing the anchor itself around the origin. If the move fails, the turn stays in the graphics
    // object.
    return Succeeded(GP::GdipRotateWorldTransform(graphics, angle, Gdiplus::MatrixOrderPrepend)) &&
           Succeeded(GP::GdipTranslateWorldTransform(graphics, anchorX, anchorY, Gdiplus::MatrixOrderAppend));
}

std::vector<Gdiplus::Point> ToPoints(const POINT* points, int32_t count) {
    std::vector<Gdiplus::Point> result;
    // The count must not be negative, since the cast would turn it into a huge size; callers check
    // for at least 1 or pass 3.
    result.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) result.emplace_back(points[i].x, points[i].y);
    return result;
}

}  // namespace

void GdiplusRenderer::AttachTokenClass(const std::shared_ptr<GdiplusToken>& token) {
    // The first running token is kept and later ones are ignored. A null or stopped token changes
    // nothing, so a later call can still supply one.
    if (!token_ && token && token->Running()) token_ = token;
}

UniqueGpGraphics GdiplusRenderer::CreateGraphicsFromImageClass(const GdiplusImage* image) const {
    UniqueGpGraphics graphics;
    // The graphics object draws into the image's own pixels. The status is not reported; callers
    // have to test whether the returned owner is empty, here and in the two creators below.
    if (image && image->Handle()) GP::GdipGetImageGraphicsContext(image->Handle(), graphics.out());
    return graphics;
}

UniqueGpGraphics GdiplusRenderer::CreateHGraphicsFromHDC(HDC dc) const {
    UniqueGpGraphics graphics;
    if (Ready(dc)) GP::GdipCreateFromHDC(dc, graphics.out());
    return graphics;
}

UniqueGpGraphics GdiplusRenderer::CreateHGraphicsFromHWND(HWND window) const {
    UniqueGpGraphics graphics;
    if (Ready(window)) GP::GdipCreateFromHWND(window, graphics.out());
    return graphics;
}

bool GdiplusRenderer::DestroyHGraphics(UniqueGpGraphics& graphics) const {
    if (!Ready(graphics.get())) return false;
    // The owner is passed by reference, so the caller's variable is emptied too and cannot be used
    // by mistake afterwards.
    graphics.reset();
    return true;
}

bool GdiplusRenderer::SetHGraphicsQuality(Gdiplus::GpGraphics* graphics, int32_t interpolation, int32_t smoothing,
                                          int32_t compositing, int32_t pixelOffset) const {
    // Stops at the first setting GDI+ refuses and returns false, with the earlier ones already in
    // force. This differs from ApplyQuality, which tries all four and ignores failures.
    return Ready(graphics) &&
           Succeeded(GP::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(interpolation))) &&
           Succeeded(GP::GdipSetCompositingQuality(graphics, static_cast<Gdiplus::CompositingQuality>(compositing))) &&
           Succeeded(GP::GdipSetPixelOffsetMode(graphics, static_cast<Gdiplus::PixelOffsetMode>(pixelOffset))) &&
           Succeeded(GP::GdipSetSmoothingMode(graphics, static_cast<Gdiplus::SmoothingMode>(smoothing)));
}

bool GdiplusRenderer::RenderToHGraphics(Gdiplus::GpImage* picture, Gdiplus::GpGraphics* graphics,
                                        const PixelRect& destination, const PixelRect& source,
                                        Gdiplus::GpImageAttributes* attributes) const {
    if (!Ready(graphics) || !picture) return false;
    // The source is measured in pixels and stretched to the destination. Position and turn also
    // follow the world transform set on the graphics object earlier.
    return Succeeded(GP::GdipDrawImageRectRectI(graphics, picture, destination.x, destination.y, destination.width,
                                                destination.height, source.x, source.y, source.width, source.height,
                                                Gdiplus::UnitPixel, attributes, nullptr, nullptr));
}

bool GdiplusRenderer::RenderImageClassToDC(const GdiplusImage* image, HDC dc, PixelRect destination, PixelRect source,
                                           const RenderQuality& quality, const RenderBackground& background) const {
    if (!image || !image->Handle()) return false;
    // Supplies the image's colour attributes and rotation, so the result shows the image as it is
    // set up; RenderPictureToDC does the drawing.
    return RenderPictureToDC(image->Handle(), image->ImageAttributesHandle(), image->Rotation(), dc,
                             WithPictureSize(destination, *image), WithPictureSize(source, *image), quality,
                             background);
}

bool GdiplusRenderer::RenderPictureToDC(Gdiplus::GpImage* picture, Gdiplus::GpImageAttributes* attributes,
                                        float rotation, HDC dc, const PixelRect& destination, const PixelRect& source,
                                        const RenderQuality& quality, const RenderBackground& background) const {
    if (!picture || !dc) return false;
    UniqueGpGraphics graphics;
    // A new graphics object starts with an identity world transform, so the turn below does not
    // add to one from an earlier call.
    if (!Succeeded(GP::GdipCreateFromHDC(dc, graphics.out()))) return false;
    const FillBrush fill(background.argb, background.brush);
    ApplyQuality(graphics.get(), quality);
    const float angle = NormaliseRotation(rotation);
    // Without a turn the whole-pixel functions are enough and no transform is set.
    if (angle == 0) {
        if (fill.get()) {
            // The background goes down first so that it shows through transparent parts. Its
            // status is ignored: a failed fill does not stop the picture, whose own status is the
            // result.
            GP::GdipFillRectangleI(graphics.get(), fill.get(), destination.x, destination.y, destination.width,
                                   destination.height);
        }
        return Succeeded(GP::GdipDrawImageRectRectI(
            graphics.get(), picture, destination.x, destination.y, destination.width, destination.height, source.x,
            source.y, source.width, source.height, Gdiplus::UnitPixel, attributes, nullptr, nullptr));
    }
    // Turned about the centre of the destination. The picture is placed at exact halves (not
    // halves rounded to whole pixels), so an odd size turns about its true centre too.
    const float halfWidth = destination.width / 2.0f;
    // For destination {10, 20, 101, 50} the halves are 50.5 and 25, so the anchor is (60.5, 45)
    // and the picture runs from -50.5 to 50.5 around it. Whole-number halves would shift the
    // centre by half a pixel.
    const float halfHeight = destination.height / 2.0f;
    if (!TurnAbout(graphics.get(), angle, destination.x + halfWidth, destination.y + halfHeight)) return false;
    if (fill.get()) {
        // Drawn after the transform is set, in the same local coordinates as the picture, so the
        // background turns with it and does not remain an upright box.
        GP::GdipFillRectangle(graphics.get(), fill.get(), -halfWidth, -halfHeight,
                              static_cast<float>(destination.width), static_cast<float>(destination.height));
    }
    return Succeeded(GP::GdipDrawImageRectRect(
        graphics.get(), picture, -halfWidth, -halfHeight, static_cast<float>(destination.width),
        static_cast<float>(destination.height), static_cast<float>(source.x), static_cast<float>(source.y),
        static_cast<float>(source.width), static_cast<float>(source.height), Gdiplus::UnitPixel, attributes, nullptr,
        nullptr));
}

bool GdiplusRenderer::RenderImageClassToHGraphics(const GdiplusImage* image, Gdiplus::GpGraphics* graphics,
                                                  PixelRect destination, PixelRect source) const {
    // The image's own rotation is not applied here. The caller turns the graphics object with
    // RotateHGraphics if needed, and chooses quality with SetHGraphicsQuality.
    if (!image || !image->Handle() || !graphics) return false;
    destination = WithPictureSize(destination, *image);
    source = WithPictureSize(source, *image);
    return Succeeded(GP::GdipDrawImageRectRectI(
        graphics, image->Handle(), destination.x, destination.y, destination.width, destination.height, source.x,
        source.y, source.width, source.height, Gdiplus::UnitPixel, image->ImageAttributesHandle(), nullptr, nullptr));
}

bool GdiplusRenderer::PlgBltImageClassToDC(const GdiplusImage* image, HDC dc, const POINT (&corners)[3],
                                           PixelRect source, const RenderQuality& quality,
                                           const RenderBackground& background) const {
    if (!image || !image->Handle() || !dc) return false;
    // Only the source can default to the picture's size; the destination is given fully by the
    // three corners, in the order top-left, top-right, bottom-left.
    source = WithPictureSize(source, *image);
    UniqueGpGraphics graphics;
    if (!Succeeded(GP::GdipCreateFromHDC(dc, graphics.out()))) return false;
    const FillBrush fill(background.argb, background.brush);
    ApplyQuality(graphics.get(), quality);
    const std::vector<Gdiplus::Point> points = ToPoints(corners, 3);
    // Corners (0, 0), (100, 0) and (20, 50) give (120, 50) as the fourth. It is placed between
    // top-right and bottom-left so that the outline walks around the edge; put last, it would make
    // the sides cross.
    if (fill.get()) {
        // The fourth corner completes the parallelogram: bottom-left + top-right - top-left.
        const Gdiplus::Point outline[4] = {
            points[0], points[1],
            Gdiplus::Point(points[2].X + points[1].X - points[0].X, points[2].Y + points[1].Y - points[0].Y),
            points[2]};
        GP::GdipFillPolygonI(graphics.get(), fill.get(), outline, 4, Gdiplus::FillModeWinding);
    }
    // GDI+ derives the fourth corner itself from the three points. The image's rotation is not
    // used, since the corners already express any turn or slant.
    return Succeeded(GP::GdipDrawImagePointsRectI(graphics.get(), image->Handle(), points.data(), 3, source.x, source.y,
                                                  source.width, source.height, Gdiplus::UnitPixel,
                                                  image->ImageAttributesHandle(), nullptr, nullptr));
}

bool GdiplusRenderer::DrawRectangle(Gdiplus::GpGraphics* graphics, const PixelRect& rect, Gdiplus::GpPen* outline,
                                    uint32_t fillArgb, Gdiplus::GpBrush* fill) const {
    if (!Ready(graphics)) return false;
    // Fill and outline take the same numbers but cover different pixels: the pen runs along x +
    // width and y + height, while the fill ends just before them.
    return FillThenOutline(
        outline, fillArgb, fill,
        [&](Gdiplus::GpBrush* brush) {
            return GP::GdipFillRectangleI(graphics, brush, rect.x, rect.y, rect.width, rect.height);
        },
        [&](Gdiplus::GpPen* pen) {
            return GP::GdipDrawRectangleI(graphics, pen, rect.x, rect.y, rect.width, rect.height);
        });
}

bool GdiplusRenderer::DrawRectangles(Gdiplus::GpGraphics* graphics, const PixelRect* rects, int32_t count,
                                     Gdiplus::GpPen* outline, uint32_t fillArgb, Gdiplus::GpBrush* fill) const {
    // The count is checked before it sizes the vector and before the array is read.
    if (!Ready(graphics) || !rects || count < 1) return false;
    std::vector<Gdiplus::Rect> list;
    list.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) list.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    // Every rectangle is filled before the first outline is drawn, so where they overlap no
    // outline is hidden by a later fill.
    return FillThenOutline(
        outline, fillArgb, fill,
        [&](Gdiplus::GpBrush* brush) { return GP::GdipFillRectanglesI(graphics, brush, list.data(), count); },
        [&](Gdiplus::GpPen* pen) { return GP::GdipDrawRectanglesI(graphics, pen, list.data(), count); });
}

bool GdiplusRenderer::DrawEllipse(Gdiplus::GpGraphics* graphics, const PixelRect& bounds, Gdiplus::GpPen* outline,
                                  uint32_t fillArgb, Gdiplus::GpBrush* fill) const {
    if (!Ready(graphics)) return false;
    // The ellipse touches the four sides of `bounds`; equal width and height give a circle.
    return FillThenOutline(
        outline, fillArgb, fill,
        [&](Gdiplus::GpBrush* brush) {
            return GP::GdipFillEllipseI(graphics, brush, bounds.x, bounds.y, bounds.width, bounds.height);
        },
        [&](Gdiplus::GpPen* pen) {
            return GP::GdipDrawEllipseI(graphics, pen, bounds.x, bounds.y, bounds.width, bounds.height);
        });
}

bool GdiplusRenderer::DrawPolygon(Gdiplus::GpGraphics* graphics, const POINT* points, int32_t count, int32_t fillMode,
                                  Gdiplus::GpPen* outline, uint32_t fillArgb, Gdiplus::GpBrush* fill) const {
    if (!Ready(graphics) || !points || count < 1) return false;
    const std::vector<Gdiplus::Point> list = ToPoints(points, count);
    return FillThenOutline(
        outline, fillArgb, fill,
        [&](Gdiplus::GpBrush* brush) {
            // The fill mode matters only here, where edges cross: alternate leaves doubly enclosed
            // parts empty, while winding can fill them. The outline is the same in both modes.
            return GP::GdipFillPolygonI(graphics, brush, list.data(), count, static_cast<Gdiplus::FillMode>(fillMode));
        },
        [&](Gdiplus::GpPen* pen) { return GP::GdipDrawPolygonI(graphics, pen, list.data(), count); });
}

bool GdiplusRenderer::DrawLine(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2) const {
    // A line has no fill to fall back on, so a missing pen is a failure here, whereas the closed
    // shapes can do without one.
    return Ready(graphics) && pen && Succeeded(GP::GdipDrawLineI(graphics, pen, x1, y1, x2, y2));
}

bool GdiplusRenderer::DrawLines(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, const POINT* points,
                                int32_t count) const {
    if (!Ready(graphics) || !pen || !points || count < 1) return false;
    const std::vector<Gdiplus::Point> list = ToPoints(points, count);
    // The path stays open: four corners of a square give three sides, where DrawPolygon would draw
    // four.
    return Succeeded(GP::GdipDrawLinesI(graphics, pen, list.data(), count));
}

bool GdiplusRenderer::EraseHGraphics(Gdiplus::GpGraphics* graphics, uint32_t argb) const {
    // Clearing replaces pixels and does not blend over them. A colour of 0 therefore still acts,
    // making an alpha bitmap fully transparent, whereas for the shapes 0 means no fill.
    return Ready(graphics) && Succeeded(GP::GdipGraphicsClear(graphics, argb));
}

bool GdiplusRenderer::ResetWorldTransform(Gdiplus::GpGraphics* graphics) const {
    // Drops every turn and move made so far. It belongs between two independent RotateHGraphics
    // calls on the same graphics object.
    return Ready(graphics) && Succeeded(GP::GdipResetWorldTransform(graphics));
}

bool GdiplusRenderer::RotateHGraphics(Gdiplus::GpGraphics* graphics, float angle, float anchorX, float anchorY) const {
    // The effect adds to the current transform. From a fresh graphics object, two calls with 30
    // degrees and anchor (10, 0) leave a turn of 60 degrees and the origin at (20, 0). After one
    // call, drawing coordinates count from the anchor, so a shape centred there starts at minus
    // half its size.
    return Ready(graphics) && TurnAbout(graphics, angle, anchorX, anchorY);
}

}  // namespace pelmora
