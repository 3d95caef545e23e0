// The image holder's copies at another size and its encoders into file bytes.
#include <algorithm>

#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/dib_section.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/gdiplus_renderer.h"
#include "activex/core/image_win/web_palette_bitmap.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

// Values of GDI+'s EncoderValue enumeration. SaveAsTIFF puts the three save flags one after
// another in the same parameter slot: 18 while the first of several pages is written, 23 while
// further pages are appended, 20 to finish the file.
constexpr LONG kCompressionLzw = 2;
constexpr LONG kSaveFlagMultiFrame = 18;
constexpr LONG kSaveFlagFlush = 20;
constexpr LONG kSaveFlagFrameDimensionPage = 23;

// Decides in CloneImage whether a copy is drawn at 32 bits. Indexed formats and unknown values
// count as having no alpha, so those pictures are drawn at 24 bits unless their image type or
// attributes ask for more.
bool HasAlphaFormat(int32_t format) {
    switch (format) {
        case gdip_format::k16bppArgb1555:
        case gdip_format::k32bppPargb:
        case gdip_format::k64bppPargb:
        case gdip_format::k32bppArgb:
        case gdip_format::k64bppArgb:
            return true;
        default:
            return false;
    }
}

// The type is compared whole, so an icon or cursor that carries the PNG entry flag needs its own
// comparison; testing the two plain types alone would miss it.
bool IsIconOrCursor(int32_t imageType) {
    return imageType == kImageTypeIcon || imageType == kImageTypeCursor ||
           imageType == (kImageTypeIcon | kImageTypePngEntryFlag) ||
           imageType == (kImageTypeCursor | kImageTypePngEntryFlag);
}

}  // namespace

// Tries the cheap routes first: nothing to do when the target is this same object, then a reload
// from file bytes. Otherwise it draws the picture into a DIB section and loads that section into
// the destination. A width or height below 1 means the picture's own.
bool GdiplusImage::CloneImage(GdiplusImage& destination, int32_t width, int32_t height, bool withAttributes) {
    if (!Handle()) return false;
    const int32_t ownWidth = Width();
    const int32_t ownHeight = Height();
    if (width < 1) width = ownWidth;
    if (height < 1) height = ownHeight;
    const float angle = withAttributes ? NormaliseRotation(rotation_) : 0.0f;
    // Attributes were asked for but there is no turn, no attribute object and no mirror, so the
    // copy may still take the file-byte route below.
    if (withAttributes && angle == 0 && !attributes_ && mirrorCode_ == 0) withAttributes = false;
    const auto target = CloneTargetSize(width, height, angle != 0);
    if (!target) return false;

    // Only an unscaled copy without attributes can come from the file bytes; those hold the
    // picture at its own size.
    if (!withAttributes && width == bounds_.Width && height == bounds_.Height) {
        // Copying onto itself at the same size draws nothing: only kAttributes is passed for
        // release, and a multi-frame picture goes back to index 0.
        if (&destination == this) {
            int32_t flags = kAttributes;
            ReleaseImages(flags);
            if (multi_) multi_->SetIndex(0);
            return true;
        }
        std::vector<uint8_t> bytes;
        // A failure on either side is not final: a GIF with no kept source, for example, has no
        // original bytes, so control falls through to the drawing below.
        if (SaveAsOriginalFormat(bytes) && destination.LoadPicture_Stream(bytes, token_, true)) return true;
    }

    int32_t depth = 24;
    if (imageType_ == kImageTypeGif) {
        std::vector<uint32_t> palette;
        int32_t transparent = -1;
        // A GIF frame is drawn at 24 bits only when its palette could be read and names no
        // transparent entry (-1). A missing palette counts as possibly transparent and gets 32
        // bits.
        depth = multi_ && multi_->GetGifFramePalette(palette, transparent) && transparent == -1 ? 24 : 32;
    } else if (IsIconOrCursor(imageType_) || HasAlphaFormat(colorFormat_)) {
        depth = 32;
    }
    // A turn leaves uncovered corners, and transparency needs an alpha channel, so these override
    // a 24-bit choice made above.
    if (withAttributes && (angle != 0 || transparency_ != 0 || extraTransparentColor_ != 0)) depth = 32;

    const WindowDc screen(GetDesktopWindow());
    if (!screen) return false;
    void* bits = nullptr;
    // The section owns the memory behind `bits`, so `bits` may be read only while this section
    // lives.
    UniqueBitmap section = CreateBottomUpSection(screen.get(), target->width, target->height, depth, bits);
    if (!section) return false;
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    bool drawn = false;
    {
        // The inner block takes the section out of the memory DC before its handle is passed on,
        // since GDI lets a bitmap be selected into only one DC at a time.
        const SelectedObject selected(memory.get(), section.get());
        if (!selected) return false;
        // A copy without attributes is made of the picture without its mirror; with attributes the
        // mirror is part of what is drawn.
        const int32_t unmirror = withAttributes ? 0 : mirrorCode_;
        // This turns the picture's own pixels in place. The same flip after drawing puts them
        // back, so nothing between the two calls may return early.
        Flip(unmirror);
        // Centred in the target, turned about the centre of the picture's rectangle.
        GdiplusRenderer renderer;
        renderer.AttachTokenClass(token_);
        // The target may be larger than the picture when it is turned. With a target 112 wide and
        // a width of 100, the picture starts at (112 - 100) / 2 = 6 and turns about x = 56.
        const PixelRect placed{(target->width - width) / 2, (target->height - height) / 2, width, height};
        const PixelRect source{RoundSize(bounds_.X).value_or(0), RoundSize(bounds_.Y).value_or(0), ownWidth, ownHeight};
        drawn = renderer.RenderPictureToDC(Handle(), withAttributes ? attributes_.get() : nullptr, angle, memory.get(),
                                           placed, source, kCopyQuality, {});
        GdiFlush();  // the drawing reaches the section's bits before they are read
        Flip(unmirror);
    }
    if (!drawn) return false;

    // FindVisibleArea reads 4 bytes a pixel here, which holds because a turned copy was forced to
    // 32 bits above.
    if (angle != 0) {
        // Only what the turned picture covers is kept.
        const auto area = FindVisibleArea(static_cast<const uint8_t*>(bits), target->width, target->height);
        if (!area) return false;
        if (area->width != target->width || area->height != target->height) {
            void* croppedBits = nullptr;
            UniqueBitmap cropped = CreateBottomUpSection(screen.get(), area->width, area->height, 32, croppedBits);
            if (!cropped) return false;
            for (int32_t row = 0; row < area->height; ++row) {
                // Rows of 32-bit pixels need no padding, so a row is exactly width * 4 bytes. With
                // a target 112 wide, firstRow 3 and left 6, the copy starts at (3 * 112 + 6) * 4 =
                // 1368. Both sections are bottom-up, so rows are copied in memory order.
                const auto* from = static_cast<const uint8_t*>(bits) +
                                   (static_cast<size_t>(area->firstRow + row) * target->width + area->left) * 4;
                std::copy(from, from + static_cast<size_t>(area->width) * 4,
                          static_cast<uint8_t*>(croppedBits) + static_cast<size_t>(row) * area->width * 4);
            }
            // The larger section goes away here and `bits` with it; nothing may read `bits` after
            // this.
            section = std::move(cropped);
        }
    }
    return destination.LoadPicture_DIBhandle(section.get(), token_, true);
}

// Shared by the BMP, JPEG, PNG and GIF savers. It encodes into a memory stream and hands the
// result over only at the end, so `bytes` keeps its old content on failure.
bool GdiplusImage::EncodeSingle(const wchar_t* mimeType, EncoderParameterList* parameters, std::vector<uint8_t>& bytes,
                                bool applyImageAttributes) {
    if (!Handle()) return false;
    const auto encoder = FindEncoderClsid(mimeType);
    if (!encoder) return false;
    Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(nullptr, 0);
    if (!stream) return false;
    // Declared outside the branch because `picture` may point into it until the encoder has run.
    GdiplusImage copy;
    Gdiplus::GpImage* picture = Handle();
    int32_t flipped = 0;
    if (!applyImageAttributes) {
        flipped = mirrorCode_;  // the plain picture, without its mirror
        if (!Flip(flipped)) return false;
    } else if (HasAttributes()) {
        // A failed copy leaves `picture` null, which skips the encoder and ends in false instead
        // of saving the picture without its attributes.
        picture = CloneImage(copy, Width(), Height(), true) ? copy.Handle() : nullptr;
    }
    bool saved = false;
    if (picture) {
        saved = GP::GdipSaveImageToStream(picture, stream.Get(), &*encoder, parameters ? parameters->get() : nullptr) ==
                Gdiplus::Ok;
    }
    // Runs whether or not the save worked, so the held picture gets its mirror back. `flipped` is
    // still 0 when attributes were to be applied.
    Flip(flipped);
    std::vector<uint8_t> encoded;
    if (!saved || !BytesFromStream(stream.Get(), encoded)) return false;
    bytes.swap(encoded);
    return true;
}

bool GdiplusImage::SaveAsBMP(std::vector<uint8_t>& bytes, bool applyImageAttributes) {
    return EncodeSingle(L"image/bmp", nullptr, bytes, applyImageAttributes);
}

bool GdiplusImage::SaveAsJPG(std::vector<uint8_t>& bytes, int32_t qualityPct, bool applyImageAttributes) {
    EncoderParameterList parameters;
    // Quality outside the range is pulled in, not refused: 5 becomes 10 and 250 becomes 100.
    parameters.Add(kEncoderQuality, std::clamp(qualityPct, 10, 100));
    return EncodeSingle(L"image/jpeg", &parameters, bytes, applyImageAttributes);
}

bool GdiplusImage::SaveAsPNG(std::vector<uint8_t>& bytes, bool applyImageAttributes) {
    return EncodeSingle(L"image/png", nullptr, bytes, applyImageAttributes);
}

bool GdiplusImage::SaveAsGIF(std::vector<uint8_t>& bytes, bool applyImageAttributes) {
    if (!Handle()) return false;
    Gdiplus::PixelFormat format = 0;
    GP::GdipGetImagePixelFormat(Handle(), &format);  // unknown: mapped to the palette below
    // An indexed picture keeps its own palette; other formats are first mapped to the web palette
    // by IndexedCopy.
    if (IsIndexedFormat(format)) return EncodeSingle(L"image/gif", nullptr, bytes, applyImageAttributes);
    GdiplusImage indexed;
    if (!IndexedCopy(indexed, applyImageAttributes)) return false;
    // IndexedCopy has already settled the mirror in the pixels, so true is passed here to stop
    // EncodeSingle from undoing it.
    return indexed.EncodeSingle(L"image/gif", nullptr, bytes, true);
}

bool GdiplusImage::IndexedCopy(GdiplusImage& indexed, bool withMirror) {
    const int32_t unmirror = withMirror ? 0 : mirrorCode_;
    if (!Flip(unmirror)) return false;
    std::vector<uint8_t> indices;
    // The mapped bitmap still relies on `indices`, so that vector must outlive it until the
    // conversion below.
    UniqueGpImage mapped = WebPaletteBitmap(static_cast<Gdiplus::GpBitmap*>(Handle()), Width(), Height(), indices);
    Flip(unmirror);
    if (!mapped) return false;
    UniqueGpImage copy = ConvertToMemoryBitmap(std::move(mapped), 0);  // independent of `indices`
    if (!copy) return false;
    // No load method runs for `indexed`, so its token, type, format and bounds are filled in by
    // hand; the size is read once the picture is in place.
    indexed.token_ = token_;
    if (token_) token_->AddUser(&indexed);
    indexed.PlaceImage(std::move(copy));
    indexed.imageType_ = kImageTypeBitmap;
    indexed.colorFormat_ = gdip_format::k8bppIndexed;
    indexed.ReadBounds();
    return true;
}

bool GdiplusImage::SaveAsOriginalFormat(std::vector<uint8_t>& bytes) {
    // A kept source wins over encoding again. If it cannot be read the save fails; it does not
    // fall back to an encoder, which could give other bytes than the original.
    if (sources_[0] || sourcePicture_) {
        std::vector<uint8_t> kept;
        if (!SourceBytes(kept)) return false;
        bytes.swap(kept);
        return true;
    }
    switch (imageType_) {
        case kImageTypeBitmap:
            return SaveAsBMP(bytes);
        case kImageTypeJpeg:
            return SaveAsJPG(bytes, 100);
        case kImageTypePng:
            return SaveAsPNG(bytes);
        case kImageTypeTiff:
            return SaveAsTIFF(bytes);
        // GIFs, icons and metafiles have no encoder route here, so without a kept source they
        // cannot be saved in their original format.
        default:
            return false;
    }
}

// GIFs and icons ignore `colorDepth`. For the rest, 0 follows the picture's format, 1 gives 24 and
// other values give 32: an 8-bit indexed picture yields 8, 24 and 32 for 0, 1 and 2.
int32_t GdiplusImage::TiffDepth(int32_t colorDepth) const {
    if (imageType_ == kImageTypeGif) {
        std::vector<uint32_t> palette;
        int32_t transparent = -1;
        return multi_ && multi_->GetGifFramePalette(palette, transparent) && transparent == -1 ? 24 : 32;
    }
    if (IsIconOrCursor(imageType_)) return 32;
    if (colorDepth == 1) return 24;
    if (colorDepth != 0) return 32;
    switch (colorFormat_) {
        case gdip_format::k16bppRgb555:
        case gdip_format::k16bppRgb565:
        case gdip_format::k24bppRgb:
        case gdip_format::k32bppRgb:
        case gdip_format::k16bppGrayScale:
        case gdip_format::k48bppRgb:
            return 24;
        case gdip_format::k1bppIndexed:
            return 1;
        case gdip_format::k4bppIndexed:
            return 4;
        case gdip_format::k8bppIndexed:
            return 8;
        default:
            return 32;
    }
}

bool GdiplusImage::SaveAsTIFF(std::vector<uint8_t>& bytes, const std::vector<GdiplusImage*>* pages, bool useCompression,
                              int32_t colorDepth, bool applyImageAttributes) {
    struct Page {
        GdiplusImage* image;
        bool unmirror;
    };
    std::vector<Page> list;
    // Owns the drawn copies until the function ends; `list` holds plain pointers, and the first
    // page is needed until the final flush.
    std::vector<std::unique_ptr<GdiplusImage>> copies;  // pages drawn with their attributes
    auto takeWithAttributes = [&](GdiplusImage& image) {
        if (!image.HasAttributes()) {
            list.push_back({&image, false});
            return;
        }
        auto copy = std::make_unique<GdiplusImage>();
        if (image.CloneImage(*copy, image.Width(), image.Height(), true)) {
            // The pointer is taken before the move. Moving the unique_ptr leaves the image at the
            // same address, so the entry in `list` stays valid.
            list.push_back({copy.get(), false});
            copies.push_back(std::move(copy));
        }
    };
    if (!pages) {
        if (!Handle()) return false;
        if (applyImageAttributes) {
            takeWithAttributes(*this);
        } else {
            list.push_back({this, mirrorCode_ != 0});
        }
    } else {
        for (GdiplusImage* page : *pages) {
            // Null pages are passed over, as are pages whose attribute copy fails; the save is
            // refused only when no page remains.
            if (!page) continue;
            if (applyImageAttributes) {
                takeWithAttributes(*page);
            } else if (page->Handle()) {
                list.push_back({page, page->mirrorCode_ != 0});
            }
        }
    }
    if (list.empty()) return false;

    const auto encoder = FindEncoderClsid(L"image/tiff");
    if (!encoder) return false;
    Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(nullptr, 0);
    if (!stream) return false;
    EncoderParameterList parameters;
    if (useCompression) parameters.Add(kEncoderCompression, kCompressionLzw);
    // Positions are remembered because compression is optional: the depth sits at 1 and the flag
    // at 2 with it, at 0 and 1 without it.
    const size_t depthAt = parameters.size();
    parameters.Add(kEncoderColorDepth, 24);
    const size_t flagAt = parameters.size();
    if (list.size() >= 2) parameters.Add(kEncoderSaveFlag, kSaveFlagMultiFrame);

    // One page written (or appended to `first`), once more at 32 bits when a lower depth fails.
    auto write = [&](const Page& page, Gdiplus::GpImage* first) {
        // A reference into the list, so assigning to it changes what the next encoder call
        // receives, including the retry.
        LONG& depth = parameters.Value(depthAt);
        depth = page.image->TiffDepth(colorDepth);
        const int32_t flip = page.unmirror ? page.image->mirrorCode_ : 0;
        page.image->Flip(flip);
        auto once = [&] {
            return (first ? GP::GdipSaveAddImage(first, page.image->Handle(), parameters.get())
                          : GP::GdipSaveImageToStream(page.image->Handle(), stream.Get(), &*encoder,
                                                      parameters.get())) == Gdiplus::Ok;
        };
        bool written = once();
        if (!written && depth < 32) {
            depth = 32;
            written = once();
        }
        page.image->Flip(flip);
        return written;
    };

    Gdiplus::GpImage* first = nullptr;
    if (list.size() == 1) {
        if (!write(list[0], nullptr)) return false;
    } else {
        // The first page that can be written becomes the base of the file, so a failing page at
        // the front does not end the save. Until then the flag stays at multi-frame.
        for (const Page& page : list) {
            if (!first) {
                if (write(page, nullptr)) {
                    first = page.image->Handle();
                    parameters.Value(flagAt) = kSaveFlagFrameDimensionPage;
                }
            } else {
                write(page, first);  // a page that cannot be appended is left out
            }
        }
        if (!first) return false;
        // GDI+ completes a multi-frame file only on this flush, so the stream is read after it.
        parameters.Value(flagAt) = kSaveFlagFlush;
        if (GP::GdipSaveAdd(first, parameters.get()) != Gdiplus::Ok) return false;
    }
    std::vector<uint8_t> encoded;
    if (!BytesFromStream(stream.Get(), encoded)) return false;
    bytes.swap(encoded);
    return true;
}

}  // namespace pelmora
