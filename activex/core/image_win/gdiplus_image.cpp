// The image holder's state, loaders, frames and mirror.
#include "activex/core/image_win/gdiplus_image.h"

#include <cstring>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/image/colour_matrix.h"
#include "activex/core/image/image_headers.h"
#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"
#include "common/win/error_boundary.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

// Turns image bytes or bitmap handles into one GDI+ picture and keeps its mirror, frame selection
// and colour settings consistent. A load tries icon decoding, then alpha bitmaps, then GDI+'s own
// decoder, and finishes the new image before ReleaseImages drops the previous one. slots_[0] holds
// the picture, slots_[1] an optional flipped or recoloured copy of one GIF or TIFF frame, and
// activeSlot_ says which of them Handle() hands out. Frame changes come back through
// SelectSubImage, which decodes an icon entry or rebuilds that copy. Mirrors are applied to the
// pixels, with mirrorCode_ recording what has been applied so that it can be undone or carried
// over.
bool IsIconType(int32_t imageType) {
    return imageType == kImageTypeIcon || imageType == kImageTypeCursor || (imageType & kImageTypePngEntryFlag);
}

// The format a memory copy keeps: 24-bit for the colour formats without alpha, the indexed
// formats and the 32-bit ones as they are, 32-bit with alpha for everything else.
Gdiplus::PixelFormat MemoryFormatFor(Gdiplus::PixelFormat format) {
    // Where the source depth differs from the returned format, the lock in CopyPixels does the
    // conversion: 48-bit colour comes down to 24-bit here. Format 0, left behind when the format
    // could not be read, takes the default branch.
    switch (format) {
        case gdip_format::k16bppRgb555:
        case gdip_format::k16bppRgb565:
        case gdip_format::k24bppRgb:
        case gdip_format::k16bppGrayScale:
        case gdip_format::k48bppRgb:
            return gdip_format::k24bppRgb;
        case gdip_format::k1bppIndexed:
        case gdip_format::k4bppIndexed:
        case gdip_format::k8bppIndexed:
        case gdip_format::k32bppRgb:
        case gdip_format::k32bppArgb:
        case gdip_format::k32bppPargb:
            return format;
        default:
            return gdip_format::k32bppArgb;
    }
}

// The size GDI+ reports is in bytes and covers the two leading 4-byte fields as well as the
// colours, so 256 colours take 8 + 256 * 4 = 1032 bytes. An indexed copy needs this before its
// pixels mean anything, as they are only positions in the palette.
bool CopyPalette(Gdiplus::GpImage* from, Gdiplus::GpImage* to) {
    INT size = 0;
    if (GP::GdipGetImagePaletteSize(from, &size) != Gdiplus::Ok || size <= 0) return false;
    std::vector<unsigned char> buffer(static_cast<size_t>(size) + 8);
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    return GP::GdipGetImagePalette(from, palette, size) == Gdiplus::Ok &&
           GP::GdipSetImagePalette(to, palette) == Gdiplus::Ok;
}

// Copies the pixels of `from` into `to` (same size) in `format`, row by row.
bool CopyPixels(Gdiplus::GpImage* from, Gdiplus::GpImage* to, int32_t width, int32_t height,
                Gdiplus::PixelFormat format) {
    // Both images are locked in the same format, so GDI+ does any depth conversion while handing
    // over the source rows and the loop can copy plain bytes.
    const Gdiplus::GpRect area(0, 0, width, height);
    Gdiplus::BitmapData source{};
    if (GP::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(from), &area, Gdiplus::ImageLockModeRead, format,
                               &source) != Gdiplus::Ok)
        return false;
    Gdiplus::BitmapData target{};
    bool copied = false;
    if (GP::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(to), &area, Gdiplus::ImageLockModeWrite, format,
                               &target) == Gdiplus::Ok) {
        // A stride includes row padding and is negative when rows run upwards in memory, so the
        // sizes are compared without sign. The smaller one keeps the copy inside both rows.
        const size_t rowBytes = static_cast<size_t>(std::min(std::abs(source.Stride), std::abs(target.Stride)));
        for (int32_t y = 0; y < height; ++y) {
            // Scan0 is the first row of the picture, and the signed stride leads from there to the
            // next row in either direction. The ptrdiff_t product keeps that sign and does not
            // overflow on large pictures.
            std::memcpy(static_cast<unsigned char*>(target.Scan0) + static_cast<ptrdiff_t>(y) * target.Stride,
                        static_cast<const unsigned char*>(source.Scan0) + static_cast<ptrdiff_t>(y) * source.Stride,
                        rowBytes);
        }
        // Unlocking a write lock is what commits the rows to the bitmap, so its result decides
        // success.
        copied = GP::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(to), &target) == Gdiplus::Ok;
    }
    GP::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(from), &source);  // a read lock: nothing to keep
    return copied;
}

// Draws `from` whole into `to`, for formats that cannot be locked (metafiles, unusual depths).
bool DrawInto(Gdiplus::GpImage* from, Gdiplus::GpImage* to, int32_t width, int32_t height) {
    UniqueGpGraphics graphics;
    if (GP::GdipGetImageGraphicsContext(to, graphics.out()) != Gdiplus::Ok) return false;
    // The explicit width and height make the drawing fill the target pixel for pixel; without them
    // GDI+ would scale by the resolution stored in the image.
    return GP::GdipDrawImageRectI(graphics.get(), from, 0, 0, width, height) == Gdiplus::Ok;
}

// Gives an empty owner for a null stream or a failed decode. GDI+ may go on reading from the
// stream after loading, so the caller must keep the stream alive until the image is copied or
// released.
UniqueGpImage DecodeStream(IStream* stream) {
    UniqueGpImage image;
    if (!stream || GP::GdipLoadImageFromStream(stream, image.out()) != Gdiplus::Ok) image.reset();
    return image;
}

}  // namespace

GdiplusImage::~GdiplusImage() {
    // The images have to be disposed while GDI+ is still running, so they go before the holder
    // gives up its registration.
    Clear();
    if (token_) token_->RemoveUser(this);
    // token_ goes last: when it is the final reference GDI+ shuts down after the images went.
}

// ReleaseImages takes its flags by reference, hence the named variable. The attribute settings
// return to 0 as well, since kAllFlags includes kAttributes.
void GdiplusImage::Clear() {
    int32_t flags = kAllFlags;
    ReleaseImages(flags);
}

// Only the first running token is stored and registered with, which matches the single RemoveUser
// in the destructor. Later tokens are merely checked for running.
bool GdiplusImage::TakeToken(const std::shared_ptr<GdiplusToken>& token) {
    if (!token || !token->Running()) return false;
    if (!token_) {
        token_ = token;
        token_->AddUser(this);
    }
    return true;
}

// The flags choose what goes, and the caller's variable is changed: kAttributes adds kWorkingCopy
// to it. The attribute step comes first because it must see whether a working copy exists before
// the next step removes it.
void GdiplusImage::ReleaseImages(int32_t& flags) {
    if (flags & kAttributes) {
        attributes_.reset();
        // Undo the mirror on the picture itself unless the picture goes anyway or the mirror lives
        // only in the working copy.
        if (!(flags & kPicture) && mirrorCode_ != 0 && !slots_[1]) Flip(mirrorCode_);
        // A working copy exists only to carry a mirror or colour attributes, so it has no purpose
        // once both are gone.
        flags |= kWorkingCopy;
        rotation_ = 0;
        mirrorCode_ = 0;
        grayScale_ = 0;
        lightness_ = 0;
        transparency_ = 0;
        extraTransparentColor_ = 0;
    }
    // The active slot returns to 0 here, otherwise Handle() would point at the emptied slot. The
    // image is disposed before its stream for the same reason as below.
    if ((flags & kWorkingCopy) && slots_[1]) {
        slots_[1].reset();
        sources_[1].Reset();
        activeSlot_ = 0;
    }
    if (flags & kPicture) {
        if (slots_[0]) {
            slots_[0].reset();  // the image before the stream it may read from
            sources_[0].Reset();
            sourcePicture_.Reset();
        }
        bounds_.Width = 0;
        bounds_.Height = 0;
        // Frames and type are dropped only together with the picture. A caller that merely swaps
        // the decoded icon entry leaves kFrames out, so the frame list that triggered the change
        // survives.
        if (flags & kFrames) {
            multi_.reset();
            imageType_ = kImageTypeNone;
        }
    }
}

// The loaders release the working copy first, which puts activeSlot_ back to 0, so a new picture
// lands in the first slot.
void GdiplusImage::PlaceImage(UniqueGpImage image) { slots_[activeSlot_] = std::move(image); }

// Keeps the measured size so that Width and Height need no GDI+ call. It reads the active slot, so
// it has to run after the image has been placed.
void GdiplusImage::ReadBounds() {
    Gdiplus::GpUnit unit = Gdiplus::UnitPixel;
    if (Handle()) GP::GdipGetImageBounds(Handle(), &bounds_, &unit);  // bounds stay as they were on failure
}

// Codes 2, 4 and 6 are a half turn, a horizontal and a vertical flip. Each undoes itself and two
// combine by XOR: 2 ^ 4 = 6, a half turn plus a horizontal flip being a vertical one. Code 0
// succeeds even without a picture, any other code fails then. The pixels change in place, while
// mirrorCode_ is left to the caller.
bool GdiplusImage::Flip(int32_t code) {
    if (code == 0 || !Handle()) return code == 0;
    return GP::GdipImageRotateFlip(Handle(), static_cast<Gdiplus::RotateFlipType>(code)) == Gdiplus::Ok;
}

int32_t GdiplusImage::Width() const { return RoundSize(bounds_.Width).value_or(0); }
int32_t GdiplusImage::Height() const { return RoundSize(bounds_.Height).value_or(0); }

// The token is checked before the disk is touched. An unreadable or empty file fails here, before
// anything held is changed.
bool GdiplusImage::LoadPicture_FileName(const std::wstring& fileName, const std::shared_ptr<GdiplusToken>& token,
                                        bool clearAttributes) {
    if (!token || !token->Running()) return false;
    std::string content;
    if (!ReadFileBytes(fileName, content) || content.empty()) return false;
    return LoadPicture_Stream(std::vector<uint8_t>(content.begin(), content.end()), token, clearAttributes);
}

bool GdiplusImage::LoadPicture_Stream(const std::vector<uint8_t>& bytes, const std::shared_ptr<GdiplusToken>& token,
                                      bool clearAttributes) {
    if (!token || !token->Running() || bytes.empty()) return false;
    TakeToken(token);
    bool loaded = false;
    // ~kAttributes sets every bit but that one, so ReleaseImages later drops picture, copy and
    // frames yet leaves mirrorCode_ and the colour settings for the new picture.
    CatchFailure([&] { loaded = LoadBytes(bytes, clearAttributes ? kAllFlags : ~kAttributes); });
    return loaded;
}

// The attempts run from special to general, and a failed one falls through to the next. Each
// receives the flags by value, so the bits its release adds do not leak into the following
// attempt.
bool GdiplusImage::LoadBytes(const std::vector<uint8_t>& bytes, int32_t flags) {
    if (LoadIconFile(bytes, flags)) return true;
    if (const auto layout = ReadAlphaBmpLayout({bytes.data(), bytes.size()})) {
        if (LoadAlphaBitmap(bytes.data() + layout->pixelOffset, layout->width, layout->height, flags, false))
            return true;
    }

    // Runs on the raw bytes, before GDI+ is asked to decode them.
    if (FailsDeclaredSizeCheck({bytes.data(), bytes.size()})) return false;
    Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(bytes.data(), bytes.size());
    UniqueGpImage image = DecodeStream(stream.Get());
    if (!image) return false;
    const int32_t type = ImageTypeFromRawFormat(image.get());
    if (type == kImageTypeMetafile || type == kImageTypeEnhMetafilePicture) {
        // Drawn into a bitmap at screen resolution; the file is kept for re-saving. WMF and EMF
        // files are both reported as metafiles.
        if (!RasterizePicture(nullptr, stream, std::move(image), flags)) return false;
        imageType_ = kImageTypeMetafile;
        return true;
    }
    // Read before any conversion, so ColorFormat reports the depth of the file: a 48-bit PNG is
    // held as 24-bit pixels but still reports 48-bit.
    Gdiplus::PixelFormat format = 0;
    GP::GdipGetImagePixelFormat(image.get(), &format);  // 0 (unknown) when unreadable
    // When the attributes are about to be cleared, mirrorCode_ will become 0, so the new pixels
    // must not carry the old mirror.
    const int32_t flipCode = (flags & kAttributes) ? 0 : mirrorCode_;

    std::unique_ptr<MultiImage> frames;
    if (type == kImageTypeGif || type == kImageTypeTiff) {
        frames = std::make_unique<MultiImage>();
        // The frames are counted on the decoded image, before a one-page TIFF is turned into a
        // memory bitmap, which has no pages to count.
        frames->InitFrames(image.get(), type);
        if (frames->Count() == 1 && type == kImageTypeTiff) {
            image = ConvertToMemoryBitmap(std::move(image), flipCode);
            if (!image) return false;
        }
        flags &= ~kFrames;  // the new frame list replaces the old one below
    } else {
        image = ConvertToMemoryBitmap(std::move(image), flipCode);
        if (!image) return false;
    }

    // From here on nothing ends the load, so the previous picture is given up only now. Type and
    // bounds are set afterwards because the release clears them.
    ReleaseImages(flags);
    PlaceImage(std::move(image));
    colorFormat_ = static_cast<int32_t>(format);
    ReadBounds();
    imageType_ = type;
    if (frames) {
        multi_ = std::move(frames);
        multi_->OnFrameChanged([this](int32_t index) { SelectSubImage(index, 0); });
        // A GIF, and a TIFF of several pages, stays decoded over its bytes.
        if (multi_->Count() > 1 || type == kImageTypeGif) sources_[0] = stream;
        // False after a load that cleared the attributes, as the release has just emptied both. A
        // one-page TIFF needs no flip here, since ConvertToMemoryBitmap has already applied it.
        if (attributes_ || mirrorCode_ != 0) {
            // One frame carries its mirror itself, like any single picture; with more frames the
            // rebuild makes a working copy of the first one.
            if (multi_->Count() == 1 && type == kImageTypeGif) Flip(mirrorCode_);
            BuildImageAttributes();
        }
    }
    return true;
}

// LoadIconEntry reads its bytes from the kept source and SelectSubImage branches on the type, so
// both are switched to the new file before decoding. Every failure in LoadIconEntry comes before
// its release, so putting source and type back restores the previous picture completely. Fewer
// than 6 bytes cannot hold an icon directory header.
bool GdiplusImage::LoadIconFile(const std::vector<uint8_t>& bytes, int32_t flags) {
    if (bytes.size() < 6 || !ReadIconDirectory({bytes.data(), bytes.size()})) return false;
    Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(bytes.data(), bytes.size());
    if (!stream) return false;
    const KeptSource previousSource = HoldSource();
    const int32_t previousType = imageType_;
    PutSource({stream, nullptr});
    imageType_ = kImageTypeIcon;
    if (SelectSubImage(kFirstIconLoad, flags)) return true;
    imageType_ = previousType;
    PutSource(previousSource);
    return false;
}

// Decodes one entry of the kept file into a new bitmap and swaps it in. The low byte of the index
// picks the entry: 3 gives entry 3, and kFirstIconLoad, 0x80000000, gives entry 0 while still
// being distinct from a plain 0.
bool GdiplusImage::LoadIconEntry(int32_t index, int32_t flags) {
    std::vector<uint8_t> file;
    if (!SourceBytes(file)) return false;
    const ByteSpan span{file.data(), file.size()};
    const auto directory = ReadIconDirectory(span);
    const size_t number = static_cast<uint32_t>(index) & 0xFF;
    if (!directory || number >= directory->entries.size()) return false;
    const IconDirectoryEntry& entry = directory->entries[number];

    UniqueGpImage bitmap;
    int32_t format = gdip_format::k32bppArgb;
    if (entry.isPng) {
        // Decoded upright; the flip after placing is for bottom-up rows, so cancel it here.
        bitmap = ConvertToMemoryBitmap(
            DecodeStream(StreamFromBytes(file.data() + entry.imageOffset, entry.byteCount).Get()), kVerticalFlip);
    } else {
        auto decoded = DecodeIconBitmapEntry(span, entry);
        if (!decoded) return false;
        UniqueGpImage wrapped;
        Gdiplus::GpBitmap* created = nullptr;
        if (GP::GdipCreateBitmapFromScan0(decoded->width, decoded->height, decoded->width * 4, gdip_format::k32bppArgb,
                                          decoded->pixels.data(), &created) == Gdiplus::Ok)
            wrapped.reset(created);
        // GDI+ does not copy the pixels it wraps, so the bitmap would refer to freed memory once
        // the decoded entry goes. The copy made here owns its pixels.
        bitmap = ConvertToMemoryBitmap(std::move(wrapped), 0);
        format = decoded->pixelFormat;
    }
    if (!bitmap) return false;

    // Releasing the picture also resets the first source slot. The file is held across the release
    // and put back, because later entries are decoded from it.
    const KeptSource file0 = HoldSource();
    ReleaseImages(flags);
    PutSource(file0);
    PlaceImage(std::move(bitmap));
    colorFormat_ = format;
    imageType_ = entry.isPng ? (imageType_ | kImageTypePngEntryFlag) : (imageType_ & ~kImageTypePngEntryFlag);
    // Only a newly loaded file builds the frame list. An ordinary index skips this, so the list
    // whose callback is running is not destroyed under it. The callback captures this, which works
    // because the holder cannot be copied and owns the list.
    if (index == kFirstIconLoad) {
        imageType_ = (directory->type == 1 ? kImageTypeIcon : kImageTypeCursor) | (imageType_ & kImageTypePngEntryFlag);
        multi_ = std::make_unique<MultiImage>();
        multi_->InitEntries(static_cast<int32_t>(directory->entries.size() & 0xFF));
        multi_->OnFrameChanged([this](int32_t changed) { SelectSubImage(changed, 0); });
    }
    // With a vertical mirror, 6 ^ 6 = 0: bottom-up rows already show the picture that way and no
    // flip is made. Without a mirror the code is 6, which sets the rows upright.
    Flip(mirrorCode_ ^ kVerticalFlip);  // rows are stored bottom-up
    ReadBounds();
    return true;
}

// Expects 32-bit pixels in rows of width * 4 bytes without gaps, bottom row first. A false answer
// leaves the held picture alone, so the caller can try GDI+'s own road.
bool GdiplusImage::LoadAlphaBitmap(const uint8_t* pixels, int32_t width, int32_t height, int32_t flags,
                                   bool fromHandle) {
    const AlphaKind kind = AnalyseAlpha(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    // Pixels of a bitmap handle whose alpha says nothing go through GDI+'s own conversion.
    if (kind == AlphaKind::Meaningless && fromHandle) return false;
    const int32_t format = PixelFormatOf(kind);
    UniqueGpImage wrapped;
    Gdiplus::GpBitmap* created = nullptr;
    // GDI+ only reads the pixels while they are copied.
    if (GP::GdipCreateBitmapFromScan0(width, height, width * 4, format, const_cast<BYTE*>(pixels), &created) ==
        Gdiplus::Ok)
        wrapped.reset(created);
    UniqueGpImage bitmap = ConvertToMemoryBitmap(std::move(wrapped), 0);
    if (!bitmap) return false;
    // The copy is complete, so the old picture can go. The type is set after this because the
    // release resets it, and the mirror code is read after it because the release may have zeroed
    // it.
    ReleaseImages(flags);
    PlaceImage(std::move(bitmap));
    imageType_ = kImageTypeBitmap;
    Flip(mirrorCode_ ^ kVerticalFlip);  // rows are stored bottom-up
    colorFormat_ = format;
    ReadBounds();
    return true;
}

bool GdiplusImage::LoadPicture_DIBhandle(HBITMAP bitmap, const std::shared_ptr<GdiplusToken>& token,
                                         bool clearAttributes) {
    if (!TakeToken(token)) return false;
    const int32_t flags = clearAttributes ? kAllFlags : ~kAttributes;
    bool loaded = false;
    CatchFailure([&] {
        {
            const WindowDc screen(GetDesktopWindow());
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            // With no buffer and a zero bit count, GetDIBits only fills in the header, which gives
            // size and depth. Only 32-bit bitmaps can carry alpha, so the rest go to the
            // conversion below.
            if (screen && GetDIBits(screen.get(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) &&
                info.bmiHeader.biBitCount == 32) {
                const int32_t width = info.bmiHeader.biWidth;
                const int32_t height = std::abs(info.bmiHeader.biHeight);
                const auto size = CloneTargetSize(width, height, false);  // refuses sizes beyond the copy limit
                if (size) {
                    // Rows of 32-bit pixels need no padding: 100 x 50 takes 100 * 50 * 4 = 20000
                    // bytes. The size test above comes first, so it bounds this allocation.
                    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
                    info.bmiHeader.biHeight = height;  // bottom row first
                    info.bmiHeader.biCompression = BI_RGB;
                    // GetDIBits returns the number of rows it copied; fewer than the full height
                    // counts as a failure and leads to the conversion below.
                    if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                                  DIB_RGB_COLORS) == height &&
                        LoadAlphaBitmap(pixels.data(), width, height, flags, true)) {
                        loaded = true;
                        return;
                    }
                }
            }
        }
        UniqueGpImage image;
        Gdiplus::GpBitmap* created = nullptr;
        // Creating the new image comes before the release, so a refused handle leaves the old
        // picture in place.
        if (GP::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &created) != Gdiplus::Ok) return;
        image.reset(created);
        int32_t release = flags;
        ReleaseImages(release);
        PlaceImage(std::move(image));
        Flip(mirrorCode_);
        imageType_ = kImageTypeBitmap;
        Gdiplus::PixelFormat format = 0;
        GP::GdipGetImagePixelFormat(Handle(), &format);
        colorFormat_ = static_cast<int32_t>(format);
        ReadBounds();
        loaded = true;
    });
    return loaded;
}

// Takes over the image and gives back a bitmap that owns its pixels, so the stream or buffer
// behind the original may go afterwards. The original is disposed on success and failure alike,
// and an empty result stands for every failure, including a size beyond the copy limit.
UniqueGpImage GdiplusImage::ConvertToMemoryBitmap(UniqueGpImage image, int32_t flipCode) const {
    if (!image) return {};
    Gdiplus::RectF bounds{};
    Gdiplus::GpUnit unit = Gdiplus::UnitPixel;
    if (GP::GdipGetImageBounds(image.get(), &bounds, &unit) != Gdiplus::Ok) return {};
    const auto width = RoundSize(bounds.Width);
    const auto height = RoundSize(bounds.Height);
    if (!width || !height || !CloneTargetSize(*width, *height, false)) return {};
    Gdiplus::PixelFormat source = 0;
    GP::GdipGetImagePixelFormat(image.get(), &source);  // unknown formats take the drawing road
    Gdiplus::PixelFormat format = MemoryFormatFor(source);

    UniqueGpImage copy;
    Gdiplus::GpBitmap* created = nullptr;
    // Stride 0 and no pixel address make GDI+ allocate the pixels itself.
    if (GP::GdipCreateBitmapFromScan0(*width, *height, 0, format, nullptr, &created) != Gdiplus::Ok) return {};
    copy.reset(created);
    const bool indexed = (format & PixelFormatIndexed) != 0;
    bool done = (!indexed || CopyPalette(image.get(), copy.get())) &&
                CopyPixels(image.get(), copy.get(), *width, *height, format);
    if (!done) {
        // Formats the lock cannot hand over are drawn into a 32-bit copy.
        copy.reset();
        created = nullptr;
        // GDI+ cannot draw into an indexed bitmap, so the second attempt always uses a 32-bit
        // format, whatever the first one was.
        if (GP::GdipCreateBitmapFromScan0(*width, *height, 0, gdip_format::k32bppPargb, nullptr, &created) !=
            Gdiplus::Ok)
            return {};
        copy.reset(created);
        if (!DrawInto(image.get(), copy.get(), *width, *height)) return {};
    }
    if (flipCode != 0 &&
        GP::GdipImageRotateFlip(copy.get(), static_cast<Gdiplus::RotateFlipType>(flipCode)) != Gdiplus::Ok)
        return {};
    return copy;
}

// Brings the held picture in line with a frame choice. Icons decode the entry named by the index;
// for other pictures the index is not read and the frame currently active in slots_[0] is used.
// There, true means that a working copy was made, so a GIF without mirror or attributes answers
// false although nothing failed.
bool GdiplusImage::SelectSubImage(int32_t index, int32_t flags) {
    if (IsIconType(imageType_)) return LoadIconEntry(index, (flags & ~kFrames) | kWorkingCopy | kPicture);
    Gdiplus::PixelFormat format = 0;
    if (slots_[0]) GP::GdipGetImagePixelFormat(slots_[0].get(), &format);
    bool madeCopy = false;
    if (mirrorCode_ != 0 || attributes_) {
        // The current frame alone, through PNG, so that it can be flipped and drawn on its own.
        Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(nullptr, 0);
        const auto png = FindEncoderClsid(L"image/png");
        if (stream && png && slots_[0] &&
            GP::GdipSaveImageToStream(slots_[0].get(), stream.Get(), &*png, nullptr) == Gdiplus::Ok) {
            UniqueGpImage copy = DecodeStream(stream.Get());
            if (copy) {
                // The old copy goes only once the new one has been decoded. The stream is stored
                // beside the new image, which may still read from it.
                int32_t release = flags | kWorkingCopy;
                ReleaseImages(release);
                slots_[1] = std::move(copy);
                activeSlot_ = 1;
                sources_[1] = stream;
                Flip(mirrorCode_);
                madeCopy = true;
            }
        }
        if (!madeCopy) return false;
    }
    colorFormat_ = static_cast<int32_t>(format);
    ReadBounds();
    return madeCopy;
}

// Values outside 0 to 3 and the current value are ignored. The code is twice the value, so 2,
// horizontal, is stored as 4.
void GdiplusImage::SetMirrored(int32_t value) {
    if (value < 0 || value > 3 || value * 2 == mirrorCode_) return;
    if (value == 0) {
        // The copy existed only for the mirror, and the frames in slots_[0] were not flipped, so
        // dropping the copy is enough. With the code now 0 the Flip below does nothing; in the
        // other cases it undoes the mirror on the active image.
        if (!attributes_ && activeSlot_ == 1) {
            int32_t flags = kWorkingCopy;
            ReleaseImages(flags);
            mirrorCode_ = 0;
        }
        Flip(mirrorCode_);
        mirrorCode_ = 0;
        return;
    }
    // Flipping slots_[0] would alter the image the frames are read from. The code is set first
    // because SelectSubImage makes a copy only when it finds a mirror or attributes.
    if ((imageType_ == kImageTypeGif || imageType_ == kImageTypeTiff) && activeSlot_ == 0 && multi_ &&
        multi_->Count() > 1) {
        mirrorCode_ = value * 2;
        SelectSubImage(multi_->Index(), 0);  // a flipped copy of the current frame; the frames stay
        return;
    }
    // Goes straight from the old mirror to the new one: from horizontal, 4, to vertical, 6, takes
    // 6 ^ 4 = 2, a half turn.
    Flip((value * 2) ^ mirrorCode_);
    mirrorCode_ = value * 2;
}

// Rebuilds the attributes object from the stored settings, then makes or drops the working copy to
// match. Settings must therefore be stored before the call.
void GdiplusImage::BuildImageAttributes() {
    if (!slots_[0]) return;  // the settings stay and count from the next rebuild
    attributes_.reset();
    const auto matrix = BuildColourMatrix(grayScale_, lightness_, transparency_);
    static_assert(sizeof(ColourMatrix) == sizeof(Gdiplus::ColorMatrix), "one layout: 5 x 5 floats");
    if (matrix) {
        auto* gdipMatrix = reinterpret_cast<const Gdiplus::ColorMatrix*>(matrix->data());
        if (GP::GdipCreateImageAttributes(attributes_.out()) != Gdiplus::Ok ||
            GP::GdipSetImageAttributesColorMatrix(attributes_.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE, gdipMatrix,
                                                  gdipMatrix, Gdiplus::ColorMatrixFlagsDefault) != Gdiplus::Ok)
            attributes_.reset();
    }
    // Low and high key are equal, so the range covers one colour, 0xFFFF00FF for magenta; 0 means
    // no key. The key joins the object made for the matrix if there is one, and if setting it
    // fails, an object that carries a matrix is kept.
    if (extraTransparentColor_ != 0) {
        if (!attributes_ && GP::GdipCreateImageAttributes(attributes_.out()) != Gdiplus::Ok) attributes_.reset();
        if (attributes_ &&
            GP::GdipSetImageAttributesColorKeys(attributes_.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE,
                                                extraTransparentColor_, extraTransparentColor_) != Gdiplus::Ok &&
            !matrix)
            attributes_.reset();
    }
    // Only pictures of several frames get a copy. Others carry the mirror in their own pixels and
    // have the colour attributes applied when drawn. Rotation does not count here.
    const bool needsCopy = mirrorCode_ != 0 || attributes_;
    if (needsCopy && !slots_[1] && (imageType_ == kImageTypeGif || imageType_ == kImageTypeTiff) && multi_ &&
        multi_->Count() >= 2) {
        SelectSubImage(0, 0);
    } else if (!needsCopy && slots_[1]) {
        int32_t flags = kWorkingCopy;
        ReleaseImages(flags);
    }
}

// An unchanged value returns early, which saves a rebuild. The lightness and transparency setters
// follow the same pattern, each with its own range test.
void GdiplusImage::SetGrayScale(int32_t value) {
    if (!IsGrayScaleSetting(value) || value == grayScale_) return;
    grayScale_ = value;
    BuildImageAttributes();
}

void GdiplusImage::SetGlobalLightnessPct(float value) {
    if (!IsLightnessSetting(value) || value == lightness_) return;
    lightness_ = value;
    BuildImageAttributes();
}

void GdiplusImage::SetGlobalTransparencyPct(float value) {
    if (!IsTransparencySetting(value) || value == transparency_) return;
    transparency_ = value;
    BuildImageAttributes();
}

// Every ARGB value is accepted, and 0 takes the key away again.
void GdiplusImage::SetExtraTransparentColor(uint32_t argb) {
    if (argb == extraTransparentColor_) return;
    extraTransparentColor_ = argb;
    BuildImageAttributes();
}

// The picture stays, because kPicture is not set: a mirror in its own pixels is flipped back, and
// one that lived in the working copy goes with it.
void GdiplusImage::ResetImageAttributes() {
    int32_t flags = kAttributes;
    ReleaseImages(flags);
}

// Works from the unrounded bounds, and the two results are written only once a size has been
// found.
bool GdiplusImage::GetScaledImageSizes(int32_t destWidth, int32_t destHeight, int32_t& scaledWidth,
                                       int32_t& scaledHeight, bool canScaleUp) const {
    if (!Handle()) return false;
    const auto size = ScaleToFit(bounds_.Width, bounds_.Height, destWidth, destHeight, canScaleUp);
    if (!size) return false;
    scaledWidth = size->width;
    scaledHeight = size->height;
    return true;
}

// The area and format go in as requested and come back as GDI+ granted them. A negative stride
// means that the next row lies at a lower address. The active picture must not change before
// UnLockImageBits, which unlocks whatever Handle() returns at that moment.
void* GdiplusImage::LockImageBits(int32_t lockMode, int32_t& pixelFormat, int32_t x, int32_t y, int32_t& width,
                                  int32_t& height, int32_t& stride) {
    if (!Handle()) return nullptr;
    const Gdiplus::GpRect area(x, y, width, height);
    Gdiplus::BitmapData data{};
    if (GP::GdipBitmapLockBits(static_cast<Gdiplus::GpBitmap*>(Handle()), &area, static_cast<UINT>(lockMode),
                               static_cast<Gdiplus::PixelFormat>(pixelFormat), &data) != Gdiplus::Ok)
        return nullptr;
    // Only the latest successful lock is remembered, so an earlier one still open can no longer be
    // matched on unlock.
    lock_ = data;
    pixelFormat = static_cast<int32_t>(data.PixelFormat);
    width = static_cast<int32_t>(data.Width);
    height = static_cast<int32_t>(data.Height);
    stride = data.Stride;
    return data.Scan0;
}

bool GdiplusImage::UnLockImageBits(int32_t pixelFormat, int32_t width, int32_t height, int32_t stride, void* scan0) {
    if (!Handle()) return false;
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(width);
    data.Height = static_cast<UINT>(height);
    data.Stride = stride;
    data.PixelFormat = static_cast<Gdiplus::PixelFormat>(pixelFormat);
    data.Scan0 = scan0;
    // The lock's own record, when these are its values: GDI+ keeps what it needs in its reserved field.
    if (scan0 && scan0 == lock_.Scan0 && data.Width == lock_.Width && data.Height == lock_.Height &&
        data.Stride == lock_.Stride && data.PixelFormat == lock_.PixelFormat)
        data.Reserved = lock_.Reserved;
    const bool unlocked = GP::GdipBitmapUnlockBits(static_cast<Gdiplus::GpBitmap*>(Handle()), &data) == Gdiplus::Ok;
    // The record is cleared only on success, so a refused unlock can be repeated with the same
    // values.
    if (unlocked) lock_ = {};
    return unlocked;
}

// Failure gives 0, which is also the value of a fully transparent black pixel, so callers cannot
// tell the two apart. Coordinates outside the picture are refused by GDI+ and end that way.
uint32_t GdiplusImage::GetPixel(int32_t x, int32_t y) const {
    Gdiplus::ARGB colour = 0;
    if (!Handle() || GP::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(Handle()), x, y, &colour) != Gdiplus::Ok)
        return 0;
    return colour;
}

// Writes to the active image: while a working copy is active the change lands there, and it is
// lost when that copy is rebuilt or dropped.
bool GdiplusImage::SetPixel(int32_t x, int32_t y, uint32_t argb) {
    return Handle() && GP::GdipBitmapSetPixel(static_cast<Gdiplus::GpBitmap*>(Handle()), x, y, argb) == Gdiplus::Ok;
}

}  // namespace pelmora
