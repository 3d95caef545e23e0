#pragma once
// Drawing operations over GDI+ drawing surfaces: surfaces made on device contexts, windows and
// pictures, their quality modes, pictures drawn (turned about the centre of their destination
// when the holder says so), shapes filled and outlined. The renderer keeps no surface between
// calls: every surface it makes is handed to the caller as an owner.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "activex/core/image_win/gdiplus_token.h"
#include "common/win/gdiplus_owners.h"

namespace pelmora {

class GdiplusImage;

// A rectangle in pixels. Where a picture's rectangle is asked for, a width or height of 0 takes
// the picture's own.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// GDI+ interpolation mode, smoothing mode, compositing quality and pixel-offset mode.
struct RenderQuality {
    int32_t interpolation = 0;
    int32_t smoothing = 1;
    int32_t compositing = 1;
    int32_t pixelOffset = 1;
};
// High-quality bicubic scaling with anti-aliasing, as the holder draws its copies.
constexpr RenderQuality kCopyQuality{7, 4, 2, 2};

// What fills the destination before a picture is drawn: the brush when given, else a solid brush of
// the colour when it is not 0, else nothing. The caller's brush is not deleted.
struct RenderBackground {
    uint32_t argb = 0;
    Gdiplus::GpBrush* brush = nullptr;
};

class GdiplusRenderer {
public:
    // Keeps the first running token given; later calls change nothing. The renderer does not
    // register as a user: it holds no GDI+ object between calls.
    void AttachTokenClass(const std::shared_ptr<GdiplusToken>& token);
    bool HasRunningToken() const { return token_ && token_->Running(); }

    // A surface that draws into the holder's active picture; null without one. Needs no token.
    UniqueGpGraphics CreateGraphicsFromImageClass(const GdiplusImage* image) const;
    // Surfaces on a device context or a window; null without a running token or a handle.
    UniqueGpGraphics CreateHGraphicsFromHDC(HDC dc) const;
    UniqueGpGraphics CreateHGraphicsFromHWND(HWND window) const;
    // Deletes the surface; false (surface left alone) without a running token or a surface.
    bool DestroyHGraphics(UniqueGpGraphics& graphics) const;

    // Interpolation, compositing, pixel offset, smoothing, in that order; false at the first that
    // GDI+ refuses, or without a running token or surface.
    bool SetHGraphicsQuality(Gdiplus::GpGraphics* graphics, int32_t interpolation = 0, int32_t smoothing = 0,
                             int32_t compositing = 0, int32_t pixelOffset = 0) const;

    // The source rectangle of the picture into the destination rectangle, in pixels, through the
    // attributes (may be null). Needs a running token.
    bool RenderToHGraphics(Gdiplus::GpImage* picture, Gdiplus::GpGraphics* graphics, const PixelRect& destination,
                           const PixelRect& source, Gdiplus::GpImageAttributes* attributes) const;

    // The holder's active picture with its attributes onto a device context, turned by its
    // Rotation about the centre of the destination. Sizes of 0 take the picture's. Needs no token.
    bool RenderImageClassToDC(const GdiplusImage* image, HDC dc, PixelRect destination = {}, PixelRect source = {},
                              const RenderQuality& quality = {}, const RenderBackground& background = {}) const;
    // As RenderImageClassToDC for any picture, attributes and angle (degrees); every size given.
    bool RenderPictureToDC(Gdiplus::GpImage* picture, Gdiplus::GpImageAttributes* attributes, float rotation, HDC dc,
                           const PixelRect& destination, const PixelRect& source, const RenderQuality& quality,
                           const RenderBackground& background) const;
    // The holder's active picture with its attributes on an existing surface; no rotation, no
    // background. Sizes of 0 take the picture's. Needs no token.
    bool RenderImageClassToHGraphics(const GdiplusImage* image, Gdiplus::GpGraphics* graphics,
                                     PixelRect destination = {}, PixelRect source = {}) const;
    // The source rectangle into the parallelogram of the three corners (top-left, top-right,
    // bottom-left), the background filling the parallelogram first. Needs no token.
    bool PlgBltImageClassToDC(const GdiplusImage* image, HDC dc, const POINT (&corners)[3], PixelRect source = {},
                              const RenderQuality& quality = {}, const RenderBackground& background = {}) const;

    // Shapes: filled with the brush, or a temporary solid brush of the colour when there is no
    // brush and the colour is not 0, then outlined with the pen when there is one. True when the
    // last step drawn succeeded; false when nothing was drawn or without a running token.
    bool DrawRectangle(Gdiplus::GpGraphics* graphics, const PixelRect& rect, Gdiplus::GpPen* outline = nullptr,
                       uint32_t fillArgb = 0, Gdiplus::GpBrush* fill = nullptr) const;
    bool DrawRectangles(Gdiplus::GpGraphics* graphics, const PixelRect* rects, int32_t count,
                        Gdiplus::GpPen* outline = nullptr, uint32_t fillArgb = 0,
                        Gdiplus::GpBrush* fill = nullptr) const;
    bool DrawEllipse(Gdiplus::GpGraphics* graphics, const PixelRect& bounds, Gdiplus::GpPen* outline = nullptr,
                     uint32_t fillArgb = 0, Gdiplus::GpBrush* fill = nullptr) const;
    bool DrawPolygon(Gdiplus::GpGraphics* graphics, const POINT* points, int32_t count, int32_t fillMode,
                     Gdiplus::GpPen* outline = nullptr, uint32_t fillArgb = 0, Gdiplus::GpBrush* fill = nullptr) const;
    bool DrawLine(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) const;
    // False when there are no points.
    bool DrawLines(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, const POINT* points, int32_t count) const;
    bool EraseHGraphics(Gdiplus::GpGraphics* graphics, uint32_t argb) const;
    bool ResetWorldTransform(Gdiplus::GpGraphics* graphics) const;
    // Turns the world by `angle` degrees (prepended), then moves it to the anchor (appended).
    bool RotateHGraphics(Gdiplus::GpGraphics* graphics, float angle, float anchorX, float anchorY) const;

private:
    bool Ready(const void* handle) const { return HasRunningToken() && handle; }

    std::shared_ptr<GdiplusToken> token_;
};

}  // namespace pelmora
