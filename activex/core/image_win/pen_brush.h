#pragma once
// GDI+ pens and brushes (solid, hatch, linear gradient, texture) made for drawing, their
// properties, and the colour forms of Windows (RGB) and GDI+ (ARGB). Every pen and brush made here
// is deleted when the set is cleared or goes, or when the token shuts GDI+ down.
#include <cstdint>
#include <memory>
#include <vector>

#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/gdiplus_token.h"
#include "common/win/gdiplus_owners.h"

namespace pelmora {

class GdiplusPenBrush : public GdiplusTokenUser {
public:
    GdiplusPenBrush() = default;
    GdiplusPenBrush(const GdiplusPenBrush&) = delete;
    GdiplusPenBrush& operator=(const GdiplusPenBrush&) = delete;
    ~GdiplusPenBrush();

    // Keeps the first running token given; later calls change nothing.
    void AttachTokenClass(const std::shared_ptr<GdiplusToken>& token);
    void Clear() override;
    size_t ObjectCount() const { return objects_.size(); }

    // Colour forms; need no token.
    static int32_t ARGBtoRGB(int32_t argb, uint8_t& opacity);
    static int32_t RGBtoARGB(int32_t rgb, uint8_t opacity = 255);
    static int32_t SystemColorToRGB(int32_t sysColorValue);
    static int32_t SystemColorToARGB(int32_t sysColorValue, uint8_t opacity = 255);

    // Makers answer null without a running token or when GDI+ refuses.
    Gdiplus::GpBrush* CreateSolidBrush(uint32_t argb);
    Gdiplus::GpBrush* CreateHatchBrush(int32_t style, uint32_t foreArgb, uint32_t backArgb);
    Gdiplus::GpBrush* CreateGradientBrushRect(int32_t left, int32_t top, int32_t width, int32_t height,
                                              uint32_t startArgb, uint32_t endArgb, int32_t gradient,
                                              int32_t wrapMode = 0);
    Gdiplus::GpBrush* CreateGradientBrushRectAngled(int32_t left, int32_t top, int32_t width, int32_t height,
                                                    uint32_t startArgb, uint32_t endArgb, float angle,
                                                    bool angleIsScalable, int32_t wrapMode = 0);
    Gdiplus::GpBrush* CreateGradientLineBrush(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t startArgb,
                                              uint32_t endArgb, int32_t wrapMode = 0);
    // A texture of a copy of the picture at its own size (with its attributes when asked); the
    // copy lives as long as the brush.
    Gdiplus::GpBrush* CreateBrushFromImage(GdiplusImage& image, bool withImageAttributes = true, int32_t wrapMode = 0);
    // Width above 0, in pixels.
    Gdiplus::GpPen* CreatePen(uint32_t argb, float width = 1.0f, int32_t penStyle = 0, int32_t dashCapStyle = 0);

    bool DestroyBrush(Gdiplus::GpBrush* brush);
    bool DestroyPen(Gdiplus::GpPen* pen);

    int32_t GetBrushType(Gdiplus::GpBrush* brush) const;
    bool GetGradientLineBrushColors(Gdiplus::GpBrush* brush, uint32_t& startArgb, uint32_t& endArgb) const;
    bool GetGradientLineBrushWrapMode(Gdiplus::GpBrush* brush, int32_t& wrapMode) const;
    bool GetHatchBrushColors(Gdiplus::GpBrush* brush, uint32_t& foreArgb, uint32_t& backArgb) const;
    int32_t GetHatchStyle(Gdiplus::GpBrush* brush) const;
    bool GetPenProps(Gdiplus::GpPen* pen, uint32_t& argb, float& width, int32_t& penStyle, int32_t& dashCapStyle,
                     int32_t& endCap, int32_t& startCap) const;
    uint32_t GetSolidBrushColorARGB(Gdiplus::GpBrush* brush) const;
    bool SetGradientColors(Gdiplus::GpBrush* brush, uint32_t startArgb, uint32_t endArgb);
    bool SetGradientWrapMode(Gdiplus::GpBrush* brush, int32_t wrapMode);
    bool SetPenColor(Gdiplus::GpPen* pen, uint32_t argb);
    bool SetPenWidth(Gdiplus::GpPen* pen, float width);
    // The end of the pen's lines for whichEnd 1, the start for any other value.
    bool SetPenEndCaps(Gdiplus::GpPen* pen, int32_t whichEnd, int32_t capStyle);

private:
    struct Entry {
        UniqueGpPen pen;
        UniqueGpBrush brush;
        std::unique_ptr<GdiplusImage> texture;  // the picture a texture brush was made from
    };
    bool Ready() const { return token_ && token_->Running(); }
    Gdiplus::GpBrush* Keep(Gdiplus::GpStatus status, Gdiplus::GpBrush* brush,
                           std::unique_ptr<GdiplusImage> texture = nullptr);

    std::shared_ptr<GdiplusToken> token_;
    std::vector<Entry> objects_;
};

}  // namespace pelmora
