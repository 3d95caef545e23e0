// The image holder's metafiles and OLE picture objects: drawn once into a bitmap at screen
// resolution, the file or object kept for re-saving.
#include <olectl.h>

#include <cstring>
#include <optional>

#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/dib_section.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/gdiplus_renderer.h"
#include "common/win/error_boundary.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kHimetricPerInch = 2540.0;

// A size in inches as screen pixels, rounded to nearest (halves to even); none when not a
// usable size.
std::optional<int32_t> ScreenPixels(double inches, int pixelsPerInch) {
    const double twipsPerPixel = kTwipsPerInch / pixelsPerInch;
    return RoundSize(inches * kTwipsPerInch / twipsPerPixel);
}

}  // namespace

void GdiplusImage::PutSource(const KeptSource& kept) {
    sources_[0] = kept.stream;
    sourcePicture_ = kept.picture;
}

bool GdiplusImage::SourceBytes(std::vector<uint8_t>& bytes) const {
    if (sourcePicture_) {
        // The picture object writes its file into a new stream: as it was loaded when it keeps
        // that, else (an object made from a handle) a file made from its data.
        for (const BOOL memoryCopy : {FALSE, TRUE}) {
            Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(nullptr, 0);
            LONG written = 0;
            if (stream && SUCCEEDED(sourcePicture_->SaveAsFile(stream.Get(), memoryCopy, &written)) && written > 0)
                return BytesFromStream(stream.Get(), bytes);
        }
        return false;
    }
    return sources_[0] && BytesFromStream(sources_[0].Get(), bytes);
}

bool GdiplusImage::RasterizePicture(IPicture* picture, const Microsoft::WRL::ComPtr<IStream>& metafileStream,
                                    UniqueGpImage metafile, int32_t flags) {
    if (!picture && !metafile) return false;
    const WindowDc screen(GetDesktopWindow());
    if (!screen) return false;
    const int screenX = GetDeviceCaps(screen.get(), LOGPIXELSX);
    const int screenY = GetDeviceCaps(screen.get(), LOGPIXELSY);
    if (screenX <= 0 || screenY <= 0) return false;

    int32_t depth = 32;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    Gdiplus::RectF bounds{};
    if (picture) {
        DWORD attributes = 0;
        if (FAILED(picture->get_Attributes(&attributes))) attributes = 0;  // read as opaque
        depth = (attributes & PICTURE_TRANSPARENT) ? 32 : 24;
        if (FAILED(picture->get_Width(&pictureWidth)) || FAILED(picture->get_Height(&pictureHeight))) return false;
        width = ScreenPixels(pictureWidth / kHimetricPerInch, screenX);
        height = ScreenPixels(pictureHeight / kHimetricPerInch, screenY);
    } else {
        // The metafile's size in inches by its own resolution, at the screen's.
        Gdiplus::REAL resolutionX = 0;
        Gdiplus::REAL resolutionY = 0;
        Gdiplus::GpUnit unit = Gdiplus::UnitPixel;
        if (GP::GdipGetImageHorizontalResolution(metafile.get(), &resolutionX) != Gdiplus::Ok || resolutionX <= 0 ||
            GP::GdipGetImageVerticalResolution(metafile.get(), &resolutionY) != Gdiplus::Ok || resolutionY <= 0 ||
            GP::GdipGetImageBounds(metafile.get(), &bounds, &unit) != Gdiplus::Ok)
            return false;
        width = ScreenPixels(bounds.Width / resolutionX, screenX);
        height = ScreenPixels(bounds.Height / resolutionY, screenY);
    }
    // Sizes come from the file or object: below 1 or beyond the copy limit is refused before
    // any memory is sized from them.
    if (!width || !height || !CloneTargetSize(*width, *height, false)) return false;

    void* bits = nullptr;
    UniqueBitmap section = CreateBottomUpSection(screen.get(), *width, *height, depth, bits);
    if (!section) return false;
    const size_t byteCount = static_cast<size_t>(
        ScanLineBytes(static_cast<uint32_t>(depth), static_cast<uint64_t>(*width)) * static_cast<uint64_t>(*height));
    // Untouched pixels keep alpha 255, which the inversion below turns into transparent.
    if (depth == 32) std::memset(bits, 0xFF, byteCount);
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    bool drawn = false;
    {
        const SelectedObject selected(memory.get(), section.get());
        if (!selected) return false;
        if (picture) {
            // Source rectangle from the bottom edge upwards: HIMETRIC runs upwards.
            drawn = SUCCEEDED(picture->Render(memory.get(), 0, 0, *width, *height, 0, pictureHeight, pictureWidth,
                                              -pictureHeight, nullptr));
        } else {
            GdiplusRenderer renderer;
            renderer.AttachTokenClass(token_);
            UniqueGpGraphics graphics = renderer.CreateHGraphicsFromHDC(memory.get());
            const PixelRect source{RoundSize(bounds.X).value_or(0), RoundSize(bounds.Y).value_or(0),
                                   RoundSize(bounds.Width).value_or(0), RoundSize(bounds.Height).value_or(0)};
            drawn = graphics && renderer.RenderToHGraphics(metafile.get(), graphics.get(), {0, 0, *width, *height},
                                                           source, nullptr);
        }
        GdiFlush();  // the drawing reaches the section's bits before they are read
    }
    metafile.reset();  // drawn: nothing reads it again
    if (!drawn) return false;

    UniqueGpImage bitmap;
    Gdiplus::GpBitmap* created = nullptr;
    if (depth == 24) {
        if (GP::GdipCreateBitmapFromHBITMAP(section.get(), nullptr, &created) == Gdiplus::Ok) bitmap.reset(created);
        bitmap = ConvertToMemoryBitmap(std::move(bitmap), 0);
    } else {
        // Alpha the drawing wrote as 0 becomes opaque, untouched pixels transparent.
        std::vector<uint8_t> pixels(static_cast<const uint8_t*>(bits), static_cast<const uint8_t*>(bits) + byteCount);
        for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = static_cast<uint8_t>(~pixels[alpha]);
        UniqueGpImage wrapped;
        if (GP::GdipCreateBitmapFromScan0(*width, *height, *width * 4, gdip_format::k32bppPargb, pixels.data(),
                                          &created) == Gdiplus::Ok)
            wrapped.reset(created);
        bitmap = ConvertToMemoryBitmap(std::move(wrapped), kVerticalFlip);  // rows are stored bottom-up
    }
    if (!bitmap) return false;

    ReleaseImages(flags);
    PutSource(picture ? KeptSource{nullptr, picture} : KeptSource{metafileStream, nullptr});
    PlaceImage(std::move(bitmap));
    colorFormat_ = depth == 32 ? gdip_format::k32bppArgb : gdip_format::k24bppRgb;
    Flip(mirrorCode_);
    ReadBounds();
    return true;
}

bool GdiplusImage::LoadPicture_stdPicture(IPicture* picture, const std::shared_ptr<GdiplusToken>& token,
                                          bool clearAttributes) {
    if (!picture || !TakeToken(token)) return false;
    const int32_t flags = clearAttributes ? kAllFlags : ~kAttributes;
    SHORT type = PICTYPE_NONE;
    if (FAILED(picture->get_Type(&type))) return false;
    bool loaded = false;
    CatchFailure([&] {
        switch (type) {
            case PICTYPE_BITMAP: {
                OLE_HANDLE handle = 0;
                if (SUCCEEDED(picture->get_Handle(&handle))) {
                    // GDI handles are 32-bit values on every Windows, so the object's handle holds one whole.
                    loaded = LoadPicture_DIBhandle(reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(handle)), token,
                                                   clearAttributes);
                }
                break;
            }
            case PICTYPE_METAFILE:
            case PICTYPE_ENHMETAFILE:
                if (RasterizePicture(picture, nullptr, {}, flags)) {
                    imageType_ = type == PICTYPE_ENHMETAFILE ? kImageTypeEnhMetafilePicture : kImageTypeMetafile;
                    loaded = true;
                }
                break;
            case PICTYPE_ICON: {
                const KeptSource previousSource = HoldSource();
                const int32_t previousType = imageType_;
                PutSource({nullptr, picture});
                imageType_ = kImageTypeIcon;
                loaded = SelectSubImage(kFirstIconLoad, flags);
                if (!loaded) {
                    imageType_ = previousType;
                    PutSource(previousSource);
                }
                break;
            }
            default:
                break;
        }
    });
    return loaded;
}

}  // namespace pelmora
