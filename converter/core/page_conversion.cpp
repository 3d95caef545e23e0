/*
 * Turns one page image into the encoded bytes of its output file, held in memory. For JPEG and
 * TIFF, ConvertPage first tries the strip route, where the bitmap reader, the colour step and
 * StripEncoder pass a few rows along at a time. A page that the reader does not handle, another
 * output kind or a request for whole reading goes through ConvertWhole. Both routes turn the page
 * over before PrepareColours sees it, and both set the TIFF resolution after the colours and
 * before encoding.
 */
#include "converter/core/page_conversion.h"

#include <algorithm>

#include "converter/core/text_rules.h"
#include "converter/image/bmp_codec.h"
#include "converter/image/file_io.h"
#include "converter/image/image.h"
#include "converter/image/image_ops.h"
#include "converter/image/jpeg_codec.h"
#include "converter/image/tiff_codec.h"

namespace pelmora::converter {

using image::Image;
using image::ImageFormat;

namespace {

// Strips this large stay in the processor's cache between reading, colouring and encoding.
constexpr size_t kStripBytes = size_t{128} << 10;

// None shares the default with Tiff, so this mapping does not refuse a page without a known output
// kind.
ImageFormat FormatOf(OutputKind kind) {
    switch (kind) {
        case OutputKind::Jpeg:
            return ImageFormat::Jpeg;
        case OutputKind::Png:
            return ImageFormat::Png;
        case OutputKind::Gif:
            return ImageFormat::Gif;
        case OutputKind::Bmp:
            return ImageFormat::Bmp;
        default:
            return ImageFormat::Tiff;
    }
}

// "24g" grey, "8" 256 colours, "1" black and white, anything else unchanged.
void ApplyColourMode(const std::wstring& mode, Image& page) {
    // The prefixes are tested in turn and plain "24" matches none of them. A text such as "16"
    // would count as "1" and give black and white.
    if (StartsWith(mode, L"24g"))
        image::ConvertToGray(page);
    else if (StartsWith(mode, L"8"))
        image::DecreaseBpp(page, 8);
    else if (StartsWith(mode, L"1"))
        image::DecreaseBpp(page, 1);
}

// TIFF pages carry the page's horizontal resolution on both axes.
void SetTiffResolution(int pageDpi, Image& page) { page.xDpi = page.yDpi = pageDpi > 0 ? pageDpi : 96; }

ConvertedPage ConvertWhole(const std::wstring& pagePath, const ConverterSettings& settings, OutputKind kind,
                           const image::SaveOptions& save) {
    ConvertedPage converted;
    Image page;
    // A page that does not load returns the default result: not encoded and without bytes.
    if (!image::LoadImageFile(pagePath, ImageFormat::Bmp, page)) return converted;
    // Taken before the flip and the colour steps, so the TIFF resolution is the one the page was
    // loaded with, whatever those steps do to the image.
    const int dpi = page.xDpi;
    image::FlipVertical(page);
    PrepareColours(kind, settings, page);
    if (kind == OutputKind::Tiff) SetTiffResolution(dpi, page);
    converted.encoded = image::EncodeImage(page, FormatOf(kind), save, converted.bytes);
    return converted;
}

// The JPEG or TIFF writer, fed a strip at a time.
class StripEncoder {
public:
    StripEncoder(OutputKind kind, const image::SaveOptions& save, image::File& out)
        : kind_(kind), save_(save), out_(out) {}

    // Must come once before WriteRows, and Finish after the last strip. `format` is a strip whose
    // colours are already prepared, while `height` is that of the whole page, not of the strip.
    bool Begin(const Image& format, int height) {
        if (kind_ == OutputKind::Jpeg) return jpeg_.Begin(format, height, save_.jpegQuality, out_);
        image::TiffPageOptions page;
        page.compression = save_.tiffCompression;
        page.jpegQuality = save_.jpegQuality;
        return tiff_.Open(out_) && tiff_.BeginPage(format, height, page);
    }
    bool WriteRows(const Image& rows) {
        return kind_ == OutputKind::Jpeg ? jpeg_.WriteRows(rows) : tiff_.WriteRows(rows);
    }
    bool Finish() {
        if (kind_ == OutputKind::Jpeg) return jpeg_.Finish();
        // The result is kept aside so that Close runs even when ending the page failed; success
        // needs both.
        const bool ended = tiff_.EndPage();
        return tiff_.Close() && ended;
    }

private:
    OutputKind kind_;
    // References, not copies: the options and the output file must outlive the encoder.
    const image::SaveOptions& save_;
    image::File& out_;
    image::JpegWriter jpeg_;
    image::TiffWriter tiff_;
};

// NotHandled sends the page on to the whole load, while Failed is final. Encoded says only that
// the strips were processed: when the writer failed, ConvertedPage::encoded is still false.
enum class Streamed { Encoded, Failed, NotHandled };

// Reading the page image bottom row first is the vertical flip; the colour steps and the writer
// see the rows in the same order as those of the flipped whole page.
Streamed ConvertStreamed(const std::wstring& pagePath, const ConverterSettings& settings, OutputKind kind,
                         const image::SaveOptions& save, int stripRows, ConvertedPage& converted) {
    image::File file;
    if (!file.Open(pagePath, "rb")) return Streamed::Failed;
    image::BmpStripReader reader;
    switch (reader.Open(file, /*upsideDown=*/true)) {
        case image::BmpFileResult::Decoded:
            break;
        case image::BmpFileResult::Failed:
            return Streamed::Failed;
        case image::BmpFileResult::NotHandled:
            return Streamed::NotHandled;
    }
    // An accepted page has a non-zero row size and height, so the division and the clamp are well
    // defined. A 24-bit page 2480 pixels wide stores 7440 bytes a row, and 131072 / 7440 gives
    // strips of 17 rows; a row larger than the whole buffer still gives 1.
    const int rows = stripRows > 0 ? stripRows
                                   : static_cast<int>(std::clamp<size_t>(kStripBytes / reader.StoredRowBytes(), 1,
                                                                         static_cast<size_t>(reader.Height())));
    image::File out;
    out.OpenInMemory(image::EncodedSizeGuess(static_cast<uint64_t>(reader.StoredRowBytes()) * reader.Height()));
    StripEncoder encoder(kind, save, out);
    Image strip;
    bool ok = true;
    // `ok` is tested before Next, so no further strip is read once the writer has failed.
    for (bool first = true; ok && reader.Next(rows, strip); first = false) {
        PrepareColours(kind, settings, strip);
        if (kind == OutputKind::Tiff) SetTiffResolution(reader.XDpi(), strip);
        // Begin waits for the first strip because the writer is given its format after the colour
        // step, which may have changed the depth stored in the file.
        ok = (!first || encoder.Begin(strip, reader.Height())) && encoder.WriteRows(strip);
    }
    // A page image that cannot be read to its end counts as not loaded, as a whole load fails.
    if (reader.Failed()) return Streamed::Failed;
    ok = ok && encoder.Finish();
    out.Close();
    if (ok) converted.bytes = out.TakeMemory();
    converted.encoded = ok;
    return Streamed::Encoded;
}

}  // namespace

void PrepareColours(OutputKind kind, const ConverterSettings& settings, Image& page) {
    const std::wstring& mode = settings.colourMode;
    switch (kind) {
        case OutputKind::Tiff:
            // CCITT G3 and G4 encode black and white only, so the colour mode is not consulted.
            if (settings.tiffCompression == image::kTiffCcittG3 || settings.tiffCompression == image::kTiffCcittG4) {
                image::DecreaseBpp(page, 1);
            } else if (settings.tiffCompression == image::kTiffJpeg) {
                // JPEG data has no palette, so shallower pages are raised to 24 bits before the
                // optional grey step. Modes "8" and "1" have no effect here.
                if (page.Bpp() < 24) image::IncreaseBpp(page, 24);
                if (StartsWith(mode, L"24g")) image::ConvertToGray(page);
            } else {
                ApplyColourMode(mode, page);
            }
            break;
        case OutputKind::Jpeg:
            // A page that already passes as grey is not widened to 24 bits. As with JPEG in TIFF,
            // only "24g" matters among the colour modes.
            if (!image::IsGrayScale(page)) image::IncreaseBpp(page, 24);
            if (StartsWith(mode, L"24g")) image::ConvertToGray(page);
            break;
        case OutputKind::Gif:
            // GIF holds at most 256 colours, so even the "24" and "24g" modes go down to 8 bits,
            // and grey is made from the reduced page.
            image::DecreaseBpp(page, StartsWith(mode, L"1") ? 1 : 8);
            if (StartsWith(mode, L"24g")) image::ConvertToGray(page);
            break;
        case OutputKind::Png:
        case OutputKind::Bmp:
            ApplyColourMode(mode, page);
            break;
        case OutputKind::None:
            break;
    }
}

ConvertedPage ConvertPage(const std::wstring& pagePath, const ConverterSettings& settings, OutputKind kind,
                          const image::SaveOptions& save, PageReading reading, int stripRows) {
    // Only NotHandled falls through, and it is returned before `converted` is touched. Run-length
    // bitmaps take that way, as do 32-bit ones without masks, whose alpha can be judged only after
    // all rows are seen.
    if (reading == PageReading::Streamed && (kind == OutputKind::Jpeg || kind == OutputKind::Tiff)) {
        ConvertedPage converted;
        if (ConvertStreamed(pagePath, settings, kind, save, stripRows, converted) != Streamed::NotHandled)
            return converted;
    }
    return ConvertWhole(pagePath, settings, kind, save);
}

}  // namespace pelmora::converter
