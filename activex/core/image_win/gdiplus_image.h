#pragma once
// One decoded picture held as GDI+ objects: loaded from a file, bytes or a bitmap handle;
// measured and typed; mirrored; copied at another size; encoded into file bytes. GIF and
// multi-page TIFF pictures stay decoded over their file bytes (kept for re-saving and frame
// selection); icons and cursors keep their file bytes and decode the selected entry; every other
// picture becomes a memory bitmap independent of its bytes.
//
// GDI+ must be running: every load takes a token, and the holder registers with the first
// running token it is given and keeps it alive until the holder goes.
#include <ocidl.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activex/core/image_win/gdiplus_codecs.h"
#include "activex/core/image_win/gdiplus_token.h"
#include "activex/core/image_win/multi_image.h"
#include "common/win/gdiplus_owners.h"

namespace pelmora {

class GdiplusImage : public GdiplusTokenUser {
public:
    GdiplusImage() = default;
    GdiplusImage(const GdiplusImage&) = delete;
    GdiplusImage& operator=(const GdiplusImage&) = delete;
    ~GdiplusImage();

    // Releases every GDI+ object; the token and ColorFormat stay.
    void Clear() override;

    // Loaders answer false and leave the previous picture when the token is missing or not
    // running, or the picture cannot be read. ClearAttributes false keeps the mirror and the
    // attribute settings of the previous picture for the new one.
    bool LoadPicture_FileName(const std::wstring& fileName, const std::shared_ptr<GdiplusToken>& token,
                              bool clearAttributes);
    bool LoadPicture_Stream(const std::vector<uint8_t>& bytes, const std::shared_ptr<GdiplusToken>& token,
                            bool clearAttributes);
    // The caller keeps and deletes the bitmap; the holder copies its pixels.
    bool LoadPicture_DIBhandle(HBITMAP bitmap, const std::shared_ptr<GdiplusToken>& token, bool clearAttributes);

    // An OLE picture object: a bitmap loads as through LoadPicture_DIBhandle; a metafile or
    // enhanced metafile is drawn into a bitmap at screen resolution and kept, so that
    // SaveAsOriginalFormat hands back its file; an icon loads as an icon file. False for every
    // other kind, and when the picture cannot be read or drawn.
    bool LoadPicture_stdPicture(IPicture* picture, const std::shared_ptr<GdiplusToken>& token, bool clearAttributes);

    Gdiplus::GpImage* Handle() const { return slots_[activeSlot_].get(); }
    int32_t Width() const;
    int32_t Height() const;
    int32_t ImageType() const { return imageType_; }
    int32_t ColorFormat() const { return colorFormat_; }
    // The frames or entries of a GIF, TIFF, icon or cursor; null for other pictures.
    MultiImage* MultiImageInfo() const { return multi_.get(); }

    // 0 none, 1 both axes, 2 horizontal, 3 vertical; held on the picture itself.
    int32_t Mirrored() const { return mirrorCode_ / 2; }
    void SetMirrored(int32_t value);
    // Degrees; stored only, used when the picture is drawn or copied with attributes.
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }

    // Colour attributes, used when the picture is drawn or copied with attributes; the pixels stay.
    // Setters ignore values out of range or equal to the current one; every change rebuilds the
    // attributes object (none while nothing asks for one, or while no picture is loaded).
    Gdiplus::GpImageAttributes* ImageAttributesHandle() const { return attributes_.get(); }
    int32_t GrayScale() const { return grayScale_; }
    void SetGrayScale(int32_t value);
    float GlobalLightnessPct() const { return lightness_; }
    void SetGlobalLightnessPct(float value);
    float GlobalTransparencyPct() const { return transparency_; }
    void SetGlobalTransparencyPct(float value);
    uint32_t ExtraTransparentColor() const { return extraTransparentColor_; }
    void SetExtraTransparentColor(uint32_t argb);
    // Attributes, working copy and mirror go; every attribute setting becomes 0.
    void ResetImageAttributes();

    // The size the picture takes in a box of destWidth x destHeight, proportions kept, enlarged
    // only when allowed. False (sizes untouched) without a picture.
    bool GetScaledImageSizes(int32_t destWidth, int32_t destHeight, int32_t& scaledWidth, int32_t& scaledHeight,
                             bool canScaleUp) const;

    // Direct pixel access to the active picture; the address of the first locked row, or null
    // (arguments untouched) when there is no picture or GDI+ refuses.
    void* LockImageBits(int32_t lockMode, int32_t& pixelFormat, int32_t x, int32_t y, int32_t& width, int32_t& height,
                        int32_t& stride);
    bool UnLockImageBits(int32_t pixelFormat, int32_t width, int32_t height, int32_t stride, void* scan0);

    uint32_t GetPixel(int32_t x, int32_t y) const;
    bool SetPixel(int32_t x, int32_t y, uint32_t argb);

    // Copies the picture into `destination` at width x height (below 1: the picture's own
    // side). At the picture's own size without attributes the copy is loaded from
    // SaveAsOriginalFormat's bytes and keeps the format; otherwise it is a bitmap drawn with
    // high-quality bicubic scaling. With attributes the copy carries the mirror, the colour
    // attributes and the rotation (turned about the centre, then cropped to what it covers).
    // False when there is no picture, the size is beyond the copy limit, nothing is visible after
    // turning, or drawing or loading fails.
    bool CloneImage(GdiplusImage& destination, int32_t width, int32_t height, bool withAttributes);

    // Encoders into file bytes; `bytes` changes only on success. applyImageAttributes false
    // encodes the picture without its mirror.
    bool SaveAsBMP(std::vector<uint8_t>& bytes, bool applyImageAttributes = false);
    bool SaveAsJPG(std::vector<uint8_t>& bytes, int32_t qualityPct = 70, bool applyImageAttributes = false);
    bool SaveAsPNG(std::vector<uint8_t>& bytes, bool applyImageAttributes = false);
    // GIF bytes of the picture, where the platform's GIF encoder takes it.
    bool SaveAsGIF(std::vector<uint8_t>& bytes, bool applyImageAttributes = false);
    // The kept file bytes (GIF, multi-page TIFF, icon, cursor, metafile; the file of a kept picture
    // object), else a new encoding by type:
    // bitmap as BMP, JPEG at quality 100, PNG, TIFF; false for every other type.
    bool SaveAsOriginalFormat(std::vector<uint8_t>& bytes);
    // One page (the holder itself) or the given pages in order; empty pages are skipped.
    bool SaveAsTIFF(std::vector<uint8_t>& bytes, const std::vector<GdiplusImage*>* pages = nullptr,
                    bool useCompression = true, int32_t colorDepth = 0, bool applyImageAttributes = false);

private:
    // The index that stands for the first entry of a newly loaded icon or cursor file.
    static constexpr int32_t kFirstIconLoad = static_cast<int32_t>(0x80000000u);
    // The flip code of a vertical flip, for pixels whose rows are stored bottom-up.
    static constexpr int32_t kVerticalFlip = 6;

    enum ReleaseFlag : int32_t { kWorkingCopy = 1, kAttributes = 2, kPicture = 4, kFrames = 8, kAllFlags = -1 };

    bool TakeToken(const std::shared_ptr<GdiplusToken>& token);
    void ReleaseImages(int32_t& flags);
    void PlaceImage(UniqueGpImage image);
    void ReadBounds();
    bool Flip(int32_t code);
    bool LoadBytes(const std::vector<uint8_t>& bytes, int32_t flags);
    // What the first source slot keeps: a memory stream of the file, or the picture object the
    // picture came from; at most one of them.
    struct KeptSource {
        Microsoft::WRL::ComPtr<IStream> stream;
        Microsoft::WRL::ComPtr<IPicture> picture;
    };
    KeptSource HoldSource() const { return {sources_[0], sourcePicture_}; }
    void PutSource(const KeptSource& kept);
    // The kept file's bytes; false when nothing is kept or it cannot be read.
    bool SourceBytes(std::vector<uint8_t>& bytes) const;
    // Draws a picture object, or a GDI+ metafile decoded from `metafileStream`, into a bitmap at
    // screen resolution that becomes the picture; the object or stream is kept. The metafile is
    // disposed in every case.
    bool RasterizePicture(IPicture* picture, const Microsoft::WRL::ComPtr<IStream>& metafileStream,
                          UniqueGpImage metafile, int32_t flags);
    bool LoadIconFile(const std::vector<uint8_t>& bytes, int32_t flags);
    bool LoadIconEntry(int32_t index, int32_t flags);
    bool LoadAlphaBitmap(const uint8_t* pixels, int32_t width, int32_t height, int32_t flags, bool fromHandle);
    bool SelectSubImage(int32_t index, int32_t flags);
    UniqueGpImage ConvertToMemoryBitmap(UniqueGpImage image, int32_t flipCode) const;
    bool EncodeSingle(const wchar_t* mimeType, EncoderParameterList* parameters, std::vector<uint8_t>& bytes,
                      bool applyImageAttributes);
    int32_t TiffDepth(int32_t colorDepth) const;
    // An 8-bit copy of the picture over the fixed GIF palette, with or without its mirror.
    bool IndexedCopy(GdiplusImage& indexed, bool withMirror);
    bool HasAttributes() const { return attributes_ || rotation_ != 0; }
    void BuildImageAttributes();

    std::shared_ptr<GdiplusToken> token_;
    UniqueGpImage slots_[2];
    Microsoft::WRL::ComPtr<IStream> sources_[2];
    Microsoft::WRL::ComPtr<IPicture> sourcePicture_;  // the first source slot when it holds a picture object
    int32_t activeSlot_ = 0;
    Gdiplus::RectF bounds_{};
    UniqueGpImageAttributes attributes_;
    float rotation_ = 0;
    int32_t grayScale_ = 0;
    float lightness_ = 0;
    float transparency_ = 0;
    uint32_t extraTransparentColor_ = 0;
    Gdiplus::BitmapData lock_{};  // the last lock, whose reserved field the unlock needs
    int32_t mirrorCode_ = 0;
    int32_t imageType_ = 0;
    int32_t colorFormat_ = 0;
    std::unique_ptr<MultiImage> multi_;
};

}  // namespace pelmora
