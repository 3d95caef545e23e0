/*
 * Decodes JPEG data into grey or RGB images and encodes images as JPEG through libjpeg, which
 * reports fatal errors by a callback that jumps back to the calling function. Encoding runs in a
 * fixed order: Begin sets up the compressor, WriteRows may be called repeatedly with stripes of
 * the page, and Finish completes the file once all announced rows have arrived. Compressed bytes
 * collect in a buffer that is written to the caller's File when full. A failed step discards the
 * writer's state, so later steps return false until Begin is called again.
 */
#include "converter/image/jpeg_codec.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "converter/image/image_ops.h"

namespace pelmora::image {

namespace {

struct ErrorManager {
    // Must stay the first member: libjpeg hands back a pointer to it, which OnError casts to the
    // whole structure.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The jump lands at the setjmp most recently
// armed in this structure, whose function must still be running.
void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Replaces libjpeg's default handler, which prints messages to stderr.
void Silent(j_common_ptr) {}

// A file that ends early decodes with grey filler after a mere warning: treat it as broken.
void OnMessage(j_common_ptr cinfo, int level) {
    // Negative levels are warnings. Other warnings about damaged data are ignored and decoding
    // goes on.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) OnError(cinfo);
}

int Dpi(int unit, int density) {
    if (density <= 0) return 96;
    if (unit == 1) return density;
    // Unit 2 is dots per centimetre, converted with rounding: 118 gives (118 * 254 + 50) / 100 =
    // 300. Unit 0 states just an aspect ratio, so it ends at the default 96.
    if (unit == 2) return static_cast<int>((density * 254 + 50) / 100);
    return 96;
}

// Destination writing straight to our file through a fixed buffer.
struct FileDestination {
    // First member for the same reason as in ErrorManager: cinfo->dest is cast back to the whole
    // structure.
    jpeg_destination_mgr pub;
    File* file;
    bool failed;
    JOCTET buffer[65536];
};

void InitDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<FileDestination*>(cinfo->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = sizeof destination->buffer;
}

boolean EmptyOutput(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<FileDestination*>(cinfo->dest);
    // libjpeg calls this when the buffer is full and expects all of it to be written, whatever the
    // counters say. A write error is only noted here; compression runs on and Finish reports it.
    if (!destination->file->Write(destination->buffer, sizeof destination->buffer)) destination->failed = true;
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = sizeof destination->buffer;
    // FALSE would ask libjpeg to suspend, which WriteRows does not handle.
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<FileDestination*>(cinfo->dest);
    // The last buffer is usually part full: with 65000 bytes still free, 536 are written.
    const size_t used = sizeof destination->buffer - destination->pub.free_in_buffer;
    if (used && !destination->file->Write(destination->buffer, used)) destination->failed = true;
}

}  // namespace

bool LooksLikeJpeg(const uint8_t* data, size_t size) {
    // The start-of-image marker plus the first byte of the next marker. The size is tested first,
    // so short input is not read.
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool DecodeJpeg(const uint8_t* data, size_t size, Image& image) {
    image.Clear();
    if (!LooksLikeJpeg(data, size)) return false;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.output_message = Silent;
    err.pub.emit_message = OnMessage;
    // Declared ahead of setjmp so that a jump does not skip its construction or destruction; it is
    // released on the normal return.
    std::vector<uint8_t> row;
    // Zero on the first pass, 1 when OnError jumps back. It has to be armed before the first
    // libjpeg call that can fail.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        image.Clear();
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // Refuse sizes beyond the limit before libjpeg sizes its own buffers by the header (a
    // progressive file keeps every coefficient of the image), and cap what it may take.
    if (static_cast<uint64_t>(cinfo.image_width) * cinfo.image_height * 3 > Image::MaxPixelBytes()) {
        // Three bytes a pixel are counted for grey files too, so under the default limit of 2^30
        // bytes more than 357913941 pixels are refused at either depth.
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // long has 32 bits on some platforms, Windows among them. There three times the default limit,
    // 3221225472, would not fit and is capped at LONG_MAX.
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<uint64_t>(Image::MaxPixelBytes() * 3, LONG_MAX));
    const bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but offers no conversion from either to RGB, so the loop below
    // does that step itself.
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_RGB);
    jpeg_start_decompress(&cinfo);
    if (!image.Allocate(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), grey ? 8 : 24)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Allocate leaves the palette all black, so grey samples need the ramp in which index and
    // level are equal.
    if (grey) image.Palette() = GreyPalette();
    image.xDpi = Dpi(cinfo.density_unit, cinfo.X_density);
    image.yDpi = Dpi(cinfo.density_unit, cinfo.Y_density);
    row.resize(static_cast<size_t>(cinfo.output_width) * static_cast<size_t>(cinfo.output_components));
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        // Grey and RGB rows are decoded straight into the image, whose rows have the same layout
        // and no padding. CMYK has four bytes a pixel and needs the side buffer.
        JSAMPROW target = cmyk ? row.data() : image.Row(y);
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (cmyk) {
            // Adobe's files store CMYK inverted: the values read are 255 - ink.
            uint8_t* dst = image.Row(y);
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
                const uint8_t* s = &row[4 * x];
                // With inverted values, colour times black gives the light that remains: 200 and
                // 128 give 200 * 128 / 255 = 100, and 255 in both stays 255.
                dst[3 * x + 0] = static_cast<uint8_t>(s[0] * s[3] / 255);
                dst[3 * x + 1] = static_cast<uint8_t>(s[1] * s[3] / 255);
                dst[3 * x + 2] = static_cast<uint8_t>(s[2] * s[3] / 255);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// libjpeg leaves through longjmp on errors: every call into it sits in a member function that
// sets the jump target first and holds nothing that needs destroying.
struct JpegWriter::State {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    FileDestination destination;
    // Tells Abandon whether there is a compressor to destroy, since Begin can fail before one
    // exists.
    bool created = false;
    bool failed = false;
    bool grey = false;
    int width = 0;
    int bpp = 0;
    // Holds one row expanded to RGB. It belongs to the state, not to WriteRows, so a jump out of
    // libjpeg does not pass over its destructor.
    std::vector<uint8_t> row;
};

JpegWriter::JpegWriter() = default;

JpegWriter::~JpegWriter() { Abandon(); }

// Can be called in any state, also twice. It leaves the File alone, so bytes already written
// remain for the caller to deal with.
void JpegWriter::Abandon() {
    if (state_ && state_->created) jpeg_destroy_compress(&state_->cinfo);
    state_.reset();
}

bool JpegWriter::Begin(const Image& format, int height, int quality, File& file) {
    // Drops an unfinished earlier image, which lets one writer be used again.
    Abandon();
    if (!format.IsValid() || height <= 0) return false;
    state_ = std::make_unique<State>();
    State& state = *state_;
    // Decided once from this palette; WriteRows compares width and depth but not palettes, so grey
    // stripes must all use the grey palette. An 8-bit image with other colours is encoded as RGB.
    state.grey = format.Bpp() == 8 && IsGrayScale(format);
    state.width = format.Width();
    state.bpp = format.Bpp();
    state.row.resize(static_cast<size_t>(format.Width()) * 3);
    jpeg_compress_struct& cinfo = state.cinfo;
    cinfo.err = jpeg_std_error(&state.err.pub);
    state.err.pub.error_exit = OnError;
    state.err.pub.output_message = Silent;
    // A jump target is valid only while the function that set it is running, so WriteRows and
    // Finish set their own. After Abandon the references into the state dangle, hence the
    // immediate return.
    if (setjmp(state.err.jump)) {
        Abandon();
        return false;
    }
    jpeg_create_compress(&cinfo);
    state.created = true;
    FileDestination& destination = state.destination;
    destination.pub.init_destination = InitDestination;
    destination.pub.empty_output_buffer = EmptyOutput;
    destination.pub.term_destination = TermDestination;
    destination.file = &file;
    destination.failed = false;
    // Assigned after jpeg_create_compress, which clears the structure apart from its error
    // pointer.
    cinfo.dest = &destination.pub;
    cinfo.image_width = static_cast<JDIMENSION>(format.Width());
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = state.grey ? 1 : 3;
    cinfo.in_color_space = state.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space to choose the file's colour space, so that must be set before. It also
    // resets the quality, so jpeg_set_quality must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    // The file stores densities in 16 bits, so values outside 1 to 65535 are replaced by 96.
    cinfo.X_density = static_cast<UINT16>(format.xDpi > 0 && format.xDpi < 65536 ? format.xDpi : 96);
    cinfo.Y_density = static_cast<UINT16>(format.yDpi > 0 && format.yDpi < 65536 ? format.yDpi : 96);
    jpeg_start_compress(&cinfo, TRUE);
    return true;
}

bool JpegWriter::WriteRows(const Image& rows) {
    if (!state_) return false;
    State& state = *state_;
    jpeg_compress_struct& cinfo = state.cinfo;
    // The unsigned subtraction gives the rows still expected: with 900 of 1000 written, a stripe
    // of 100 is accepted and one of 101 ends the whole image.
    if (!rows.IsValid() || rows.Width() != state.width || rows.Bpp() != state.bpp ||
        static_cast<JDIMENSION>(rows.Height()) > cinfo.image_height - cinfo.next_scanline) {
        Abandon();
        return false;
    }
    if (setjmp(state.err.jump)) {
        Abandon();
        return false;
    }
    for (int y = 0; y < rows.Height(); ++y) {
        JSAMPROW source;
        if (state.grey || state.bpp == 24) {
            // libjpeg's row type is not const, but the compressor only reads from it.
            source = const_cast<JSAMPROW>(rows.Row(y));
        } else {
            // Palette indices become colours here, and 32-bit rows lose their alpha, as JPEG input
            // is three bytes a pixel.
            for (int x = 0; x < state.width; ++x) {
                const Rgb c = rows.Colour(x, y);
                state.row[3 * x] = c.r;
                state.row[3 * x + 1] = c.g;
                state.row[3 * x + 2] = c.b;
            }
            source = state.row.data();
        }
        jpeg_write_scanlines(&cinfo, &source, 1);
    }
    return true;
}

bool JpegWriter::Finish() {
    if (!state_) return false;
    State& state = *state_;
    // libjpeg treats finishing with rows missing as a fatal error, so a short image is turned away
    // first.
    if (state.cinfo.next_scanline < state.cinfo.image_height) {
        Abandon();
        return false;
    }
    if (setjmp(state.err.jump)) {
        Abandon();
        return false;
    }
    jpeg_finish_compress(&state.cinfo);
    // Read after jpeg_finish_compress, because TermDestination writes the remaining bytes there
    // and may fail, and before Abandon frees the state that holds the flag.
    const bool written = !state.destination.failed;
    Abandon();
    return written;
}

bool EncodeJpeg(const Image& image, int quality, File& file) {
    JpegWriter writer;
    return writer.Begin(image, image.Height(), quality, file) && writer.WriteRows(image) && writer.Finish();
}

}  // namespace pelmora::image
