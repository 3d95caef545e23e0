#pragma once
// Owners of GDI+ objects of the flat API: images (bitmaps included), drawing surfaces, image
// attributes, pens and brushes, and the start-up token.
#include "common/win/gdiplus_flat.h"
#include "common/win/unique_resource.h"

namespace pelmora {

template <typename H, Gdiplus::GpStatus(WINGDIPAPI* DisposeFunction)(H)>
struct GdiplusObjectTraits {
    using Handle = H;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle object) { DisposeFunction(object); }  // disposal fails only for a bad object
};

using UniqueGpImage = UniqueResource<GdiplusObjectTraits<Gdiplus::GpImage*, &GP::GdipDisposeImage>>;
using UniqueGpGraphics = UniqueResource<GdiplusObjectTraits<Gdiplus::GpGraphics*, &GP::GdipDeleteGraphics>>;
using UniqueGpImageAttributes =
    UniqueResource<GdiplusObjectTraits<Gdiplus::GpImageAttributes*, &GP::GdipDisposeImageAttributes>>;
using UniqueGpPen = UniqueResource<GdiplusObjectTraits<Gdiplus::GpPen*, &GP::GdipDeletePen>>;
using UniqueGpBrush = UniqueResource<GdiplusObjectTraits<Gdiplus::GpBrush*, &GP::GdipDeleteBrush>>;

// A GDI+ bitmap is an image; its owner is the image owner, and the flat API takes either.
inline Gdiplus::GpBitmap* AsBitmap(const UniqueGpImage& image) { return static_cast<Gdiplus::GpBitmap*>(image.get()); }

// GDI+ started for a scope.
class GdiplusSession {
public:
    GdiplusSession() {
        const Gdiplus::GdiplusStartupInput input;
        status_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession() {
        if (status_ == Gdiplus::Ok) Gdiplus::GdiplusShutdown(token_);
    }
    explicit operator bool() const { return status_ == Gdiplus::Ok; }
    Gdiplus::Status status() const { return status_; }
    // The start-up token GDI+ handed out, 0 when it did not start.
    ULONG_PTR token() const { return status_ == Gdiplus::Ok ? token_ : 0; }

private:
    ULONG_PTR token_ = 0;
    Gdiplus::Status status_ = Gdiplus::GenericError;
};

}  // namespace pelmora
