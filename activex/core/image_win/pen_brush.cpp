/*
 * Makes GDI+ brushes and pens, keeps them in one list of owners and hands out plain pointers that
 * stay valid until the object is destroyed or the list is cleared. A running token must be
 * attached before anything can be made. New brushes pass through Keep, while CreatePen enters its
 * pen in the list itself. The getters and setters work directly on the pointer they are given,
 * without looking it up in the list. The colour conversions need no token.
 */
#include "activex/core/image_win/pen_brush.h"

#include <algorithm>

#include "activex/core/image/image_maths.h"

namespace pelmora {

namespace {

constexpr int32_t kTextureBrush = 2;

// An unchecked downcast: the brush passed in must really be a line gradient.
Gdiplus::GpLineGradient* AsLineGradient(Gdiplus::GpBrush* brush) {
    return static_cast<Gdiplus::GpLineGradient*>(brush);
}

}  // namespace

// The objects go while token_ still keeps GDI+ running. Unregistering then takes this object off
// the token's list before its pointer goes stale; token_ itself is released after this body, which
// may shut GDI+ down.
GdiplusPenBrush::~GdiplusPenBrush() {
    Clear();
    if (token_) token_->RemoveUser(this);
}

// The first running token is kept for good. A null or stopped token changes nothing, so a later
// call can still attach one. Registering lets the token call Clear before it shuts GDI+ down.
void GdiplusPenBrush::AttachTokenClass(const std::shared_ptr<GdiplusToken>& token) {
    if (token_ || !token || !token->Running()) return;
    token_ = token;
    token_->AddUser(this);
}

// Pointers handed out earlier are dead after this. The token stays attached, so new objects can be
// made afterwards.
void GdiplusPenBrush::Clear() {
    // Latest first; a texture brush goes before the picture copy it was made from.
    while (!objects_.empty()) {
        Entry& entry = objects_.back();
        entry.brush.reset();
        entry.pen.reset();
        entry.texture.reset();
        objects_.pop_back();
    }
}

int32_t GdiplusPenBrush::ARGBtoRGB(int32_t argb, uint8_t& opacity) { return ArgbToRgb(argb, opacity); }
int32_t GdiplusPenBrush::RGBtoARGB(int32_t rgb, uint8_t opacity) { return RgbToArgb(rgb, opacity); }
int32_t GdiplusPenBrush::SystemColorToRGB(int32_t sysColorValue) {
    // The low byte is the system colour index, so a value carrying the system-colour flag works as
    // well as a bare index: 0x8000000F becomes 15. GetSysColor returns red in the lowest byte.
    return static_cast<int32_t>(GetSysColor(sysColorValue & 0xFF));
}
int32_t GdiplusPenBrush::SystemColorToARGB(int32_t sysColorValue, uint8_t opacity) {
    return RgbToArgb(SystemColorToRGB(sysColorValue), opacity);
}

// Takes ownership of a newly made brush and, for a texture, of the picture copy behind it. Null
// tells the caller that creation failed.
Gdiplus::GpBrush* GdiplusPenBrush::Keep(Gdiplus::GpStatus status, Gdiplus::GpBrush* brush,
                                        std::unique_ptr<GdiplusImage> texture) {
    // Owned before the status is looked at, so each early return deletes whatever GDI+ handed
    // back. On that path the brush also goes before its texture, because locals are destroyed
    // before parameters.
    UniqueGpBrush owned(brush);
    if (status != Gdiplus::Ok || !owned) return nullptr;
    objects_.push_back(Entry{UniqueGpPen(), std::move(owned), std::move(texture)});
    // Read back from the stored entry, because the local owner gave its brush away in the move.
    return objects_.back().brush.get();
}

Gdiplus::GpBrush* GdiplusPenBrush::CreateSolidBrush(uint32_t argb) {
    if (!Ready()) return nullptr;
    // GDI+ writes through a pointer of the exact brush kind; Keep then takes it as a plain
    // GpBrush.
    Gdiplus::GpSolidFill* brush = nullptr;
    const Gdiplus::GpStatus status = GP::GdipCreateSolidFill(argb, &brush);
    return Keep(status, brush);
}

// The style is passed on unchecked; if GDI+ refuses it, Keep returns null.
Gdiplus::GpBrush* GdiplusPenBrush::CreateHatchBrush(int32_t style, uint32_t foreArgb, uint32_t backArgb) {
    if (!Ready()) return nullptr;
    Gdiplus::GpHatch* brush = nullptr;
    const Gdiplus::GpStatus status =
        GP::GdipCreateHatchBrush(static_cast<Gdiplus::GpHatchStyle>(style), foreArgb, backArgb, &brush);
    return Keep(status, brush);
}

// The gradient mode picks one of GDI+'s fixed directions; CreateGradientBrushRectAngled takes a
// free angle instead.
Gdiplus::GpBrush* GdiplusPenBrush::CreateGradientBrushRect(int32_t left, int32_t top, int32_t width, int32_t height,
                                                           uint32_t startArgb, uint32_t endArgb, int32_t gradient,
                                                           int32_t wrapMode) {
    if (!Ready()) return nullptr;
    const Gdiplus::GpRect rect(left, top, width, height);
    Gdiplus::GpLineGradient* brush = nullptr;
    const Gdiplus::GpStatus status =
        GP::GdipCreateLineBrushFromRectI(&rect, startArgb, endArgb, static_cast<Gdiplus::LinearGradientMode>(gradient),
                                         static_cast<Gdiplus::GpWrapMode>(wrapMode), &brush);
    return Keep(status, brush);
}

Gdiplus::GpBrush* GdiplusPenBrush::CreateGradientBrushRectAngled(int32_t left, int32_t top, int32_t width,
                                                                 int32_t height, uint32_t startArgb, uint32_t endArgb,
                                                                 float angle, bool angleIsScalable, int32_t wrapMode) {
    if (!Ready()) return nullptr;
    const Gdiplus::GpRect rect(left, top, width, height);
    Gdiplus::GpLineGradient* brush = nullptr;
    const Gdiplus::GpStatus status =
        GP::GdipCreateLineBrushFromRectWithAngleI(&rect, startArgb, endArgb, angle, angleIsScalable ? TRUE : FALSE,
                                                  static_cast<Gdiplus::GpWrapMode>(wrapMode), &brush);
    return Keep(status, brush);
}

// The two points set the direction and length of one gradient run: from (0,0) to (100,0) the
// colour changes left to right over 100 pixels, and the wrap mode governs what lies beyond.
Gdiplus::GpBrush* GdiplusPenBrush::CreateGradientLineBrush(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                           uint32_t startArgb, uint32_t endArgb, int32_t wrapMode) {
    if (!Ready()) return nullptr;
    const Gdiplus::GpPoint from(x1, y1);
    const Gdiplus::GpPoint to(x2, y2);
    Gdiplus::GpLineGradient* brush = nullptr;
    const Gdiplus::GpStatus status =
        GP::GdipCreateLineBrushI(&from, &to, startArgb, endArgb, static_cast<Gdiplus::GpWrapMode>(wrapMode), &brush);
    return Keep(status, brush);
}

// The brush is made from a private copy at the picture's own size, so it does not depend on the
// caller's image staying loaded. The copy is stored in the same entry and lives as long as the
// brush.
Gdiplus::GpBrush* GdiplusPenBrush::CreateBrushFromImage(GdiplusImage& image, bool withImageAttributes,
                                                        int32_t wrapMode) {
    if (!Ready() || !image.Handle()) return nullptr;
    auto copy = std::make_unique<GdiplusImage>();
    // A clone that reports success must also hold a picture, since the texture is built from its
    // handle.
    if (!image.CloneImage(*copy, image.Width(), image.Height(), withImageAttributes) || !copy->Handle()) return nullptr;
    Gdiplus::GpTexture* brush = nullptr;
    const Gdiplus::GpStatus status =
        GP::GdipCreateTexture(copy->Handle(), static_cast<Gdiplus::GpWrapMode>(wrapMode), &brush);
    return Keep(status, brush, std::move(copy));
}

Gdiplus::GpPen* GdiplusPenBrush::CreatePen(uint32_t argb, float width, int32_t penStyle, int32_t dashCapStyle) {
    // Written as a negated test so that NaN is refused along with zero and negative widths.
    if (!Ready() || !(width > 0)) return nullptr;
    UniqueGpPen pen;
    if (GP::GdipCreatePen1(argb, width, Gdiplus::UnitPixel, pen.out()) != Gdiplus::Ok || !pen) return nullptr;
    // A style GDI+ refuses leaves the pen solid with a flat dash cap; the pen is still made.
    GP::GdipSetPenDashStyle(pen.get(), static_cast<Gdiplus::GpDashStyle>(penStyle));
    GP::GdipSetPenDashCap197819(pen.get(), static_cast<Gdiplus::GpDashCap>(dashCapStyle));
    // Each entry holds either a pen or a brush, with the other owner left empty.
    objects_.push_back(Entry{std::move(pen), UniqueGpBrush(), nullptr});
    return objects_.back().pen.get();
}

bool GdiplusPenBrush::DestroyBrush(Gdiplus::GpBrush* brush) {
    // The null test matters for the search below: pen entries have an empty brush, so a null brush
    // would match one and delete a pen.
    if (!Ready() || !brush) return false;
    const auto found =
        std::find_if(objects_.begin(), objects_.end(), [&](const Entry& entry) { return entry.brush.get() == brush; });
    // A brush that is not in the list is left alone.
    if (found == objects_.end()) return false;
    objects_.erase(found);  // the brush, and a texture's picture copy with it
    return true;
}

bool GdiplusPenBrush::DestroyPen(Gdiplus::GpPen* pen) {
    // As in DestroyBrush, a null pen would match the first brush entry.
    if (!Ready() || !pen) return false;
    const auto found =
        std::find_if(objects_.begin(), objects_.end(), [&](const Entry& entry) { return entry.pen.get() == pen; });
    if (found == objects_.end()) return false;
    objects_.erase(found);
    return true;
}

// A failure gives 0, which is also the type of a solid brush, so 0 alone does not prove that the
// call worked.
int32_t GdiplusPenBrush::GetBrushType(Gdiplus::GpBrush* brush) const {
    Gdiplus::GpBrushType type = Gdiplus::BrushTypeSolidColor;
    if (!Ready() || !brush || GP::GdipGetBrushType(brush, &type) != Gdiplus::Ok) return 0;
    return static_cast<int32_t>(type);
}

bool GdiplusPenBrush::GetGradientLineBrushColors(Gdiplus::GpBrush* brush, uint32_t& startArgb,
                                                 uint32_t& endArgb) const {
    Gdiplus::ARGB colours[2] = {};
    // The outputs are written after a successful read, so on failure they keep the caller's
    // values.
    if (!Ready() || !brush || GP::GdipGetLineColors(AsLineGradient(brush), colours) != Gdiplus::Ok) return false;
    startArgb = colours[0];
    endArgb = colours[1];
    return true;
}

bool GdiplusPenBrush::GetGradientLineBrushWrapMode(Gdiplus::GpBrush* brush, int32_t& wrapMode) const {
    Gdiplus::GpWrapMode mode = Gdiplus::WrapModeTile;
    if (!Ready() || !brush || GP::GdipGetLineWrapMode(AsLineGradient(brush), &mode) != Gdiplus::Ok) return false;
    wrapMode = static_cast<int32_t>(mode);
    return true;
}

bool GdiplusPenBrush::GetHatchBrushColors(Gdiplus::GpBrush* brush, uint32_t& foreArgb, uint32_t& backArgb) const {
    if (!Ready() || !brush) return false;
    auto* hatch = static_cast<Gdiplus::GpHatch*>(brush);
    Gdiplus::ARGB back = 0;
    // The background colour decides the result. If the foreground cannot be read, foreArgb keeps
    // the caller's value and the result is still true.
    if (GP::GdipGetHatchBackgroundColor(hatch, &back) != Gdiplus::Ok) return false;
    backArgb = back;
    Gdiplus::ARGB fore = 0;
    if (GP::GdipGetHatchForegroundColor(hatch, &fore) == Gdiplus::Ok) foreArgb = fore;
    return true;
}

// As with GetBrushType, 0 is ambiguous: it is also the horizontal hatch style.
int32_t GdiplusPenBrush::GetHatchStyle(Gdiplus::GpBrush* brush) const {
    Gdiplus::GpHatchStyle style = Gdiplus::HatchStyleHorizontal;
    if (!Ready() || !brush || GP::GdipGetHatchStyle(static_cast<Gdiplus::GpHatch*>(brush), &style) != Gdiplus::Ok)
        return 0;
    return static_cast<int32_t>(style);
}

// The colour decides the result. Each other property is written when its own read succeeds, so
// callers should set the outputs to defaults before the call.
bool GdiplusPenBrush::GetPenProps(Gdiplus::GpPen* pen, uint32_t& argb, float& width, int32_t& penStyle,
                                  int32_t& dashCapStyle, int32_t& endCap, int32_t& startCap) const {
    Gdiplus::ARGB colour = 0;
    if (!Ready() || !pen || GP::GdipGetPenColor(pen, &colour) != Gdiplus::Ok) return false;
    argb = colour;
    Gdiplus::GpDashCap dashCap = Gdiplus::DashCapFlat;
    if (GP::GdipGetPenDashCap197819(pen, &dashCap) == Gdiplus::Ok) dashCapStyle = dashCap;
    Gdiplus::GpDashStyle dash = Gdiplus::DashStyleSolid;
    if (GP::GdipGetPenDashStyle(pen, &dash) == Gdiplus::Ok) penStyle = dash;
    Gdiplus::REAL penWidth = 0;
    if (GP::GdipGetPenWidth(pen, &penWidth) == Gdiplus::Ok) width = penWidth;
    Gdiplus::GpLineCap cap = Gdiplus::LineCapFlat;
    if (GP::GdipGetPenEndCap(pen, &cap) == Gdiplus::Ok) endCap = cap;
    if (GP::GdipGetPenStartCap(pen, &cap) == Gdiplus::Ok) startCap = cap;
    return true;
}

// A failure reads as 0, the same as a fully transparent black brush.
uint32_t GdiplusPenBrush::GetSolidBrushColorARGB(Gdiplus::GpBrush* brush) const {
    Gdiplus::ARGB colour = 0;
    if (!Ready() || !brush ||
        GP::GdipGetSolidFillColor(static_cast<Gdiplus::GpSolidFill*>(brush), &colour) != Gdiplus::Ok)
        return 0;
    return colour;
}

// Changes the brush in place, so pointers to it stay valid.
bool GdiplusPenBrush::SetGradientColors(Gdiplus::GpBrush* brush, uint32_t startArgb, uint32_t endArgb) {
    return Ready() && brush && GP::GdipSetLineColors(AsLineGradient(brush), startArgb, endArgb) == Gdiplus::Ok;
}

bool GdiplusPenBrush::SetGradientWrapMode(Gdiplus::GpBrush* brush, int32_t wrapMode) {
    return Ready() && brush &&
           GP::GdipSetLineWrapMode(AsLineGradient(brush), static_cast<Gdiplus::GpWrapMode>(wrapMode)) == Gdiplus::Ok;
}

bool GdiplusPenBrush::SetPenColor(Gdiplus::GpPen* pen, uint32_t argb) {
    return Ready() && pen && GP::GdipSetPenColor(pen, argb) == Gdiplus::Ok;
}

bool GdiplusPenBrush::SetPenWidth(Gdiplus::GpPen* pen, float width) {
    return Ready() && pen && GP::GdipSetPenWidth(pen, width) == Gdiplus::Ok;
}

bool GdiplusPenBrush::SetPenEndCaps(Gdiplus::GpPen* pen, int32_t whichEnd, int32_t capStyle) {
    if (!Ready() || !pen) return false;
    const auto cap = static_cast<Gdiplus::GpLineCap>(capStyle);
    // A whichEnd of 1 sets the end cap; any other value, such as 0 or 2, sets the start cap.
    return (whichEnd == 1 ? GP::GdipSetPenEndCap(pen, cap) : GP::GdipSetPenStartCap(pen, cap)) == Gdiplus::Ok;
}

}  // namespace pelmora
