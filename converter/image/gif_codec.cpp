/*
 * Turns the first frame of a GIF into a palette image, and writes an image as a GIF with one
 * frame, leaving the compression to giflib. giflib reaches the bytes through two callbacks that
 * find their source or target in UserData: a MemoryReader when decoding, a File when encoding.
 * Decoding walks the records until an image descriptor appears and lets ReadFrame fill the image.
 * Encoding first brings images without a palette down to 8 bits, then writes screen description,
 * frame description, rows and ending in the order the format needs.
 */
#include "converter/image/gif_codec.h"

#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "converter/image/image_ops.h"
#include "converter/image/memory_reader.h"

namespace pelmora::image {

namespace {

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    return static_cast<int>(static_cast<MemoryReader*>(gif->UserData)->Read(out, static_cast<size_t>(length)));
}

// File::Write tells only success or failure, so a failure is reported as 0 bytes, which giflib
// takes as a write error.
int WriteToFile(GifFileType* gif, const GifByteType* data, int length) {
    auto* file = static_cast<File*>(gif->UserData);
    return file->Write(data, static_cast<size_t>(length)) ? length : 0;
}

// Closes the decoder on every way out of DecodeGif. It is declared there after the MemoryReader,
// so it is destroyed first, while its UserData still points at a live object.
struct GifReader {
    GifFileType* gif = nullptr;
    ~GifReader() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

// Rounds up to a depth of 1, 4 or 8 bits: 5 colours take 4 bits, 17 take 8.
int BppForColours(int colours) { return colours <= 2 ? 1 : (colours <= 16 ? 4 : 8); }

bool ReadFrame(GifFileType* gif, Image& image) {
    // Refers to giflib's own record, which DGifGetImageDesc must have filled before this call.
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0) return false;
    // The frame's own colours win over the file's shared ones; with neither, the frame is read as
    // two-colour.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    const int colours = map ? map->ColorCount : 2;
    const int bpp = BppForColours(colours);
    // Counts a byte per pixel whatever the depth, in 64 bits because 65535 x 65535 does not fit an
    // int.
    const uint64_t bytes = static_cast<uint64_t>(d.Width) * static_cast<uint64_t>(d.Height);
    if (bytes > Image::MaxPixelBytes()) return false;
    if (!image.Allocate(d.Width, d.Height, bpp)) return false;
    if (map) {
        for (int i = 0; i < map->ColorCount && i < (1 << bpp); ++i)
            image.Palette()[i] = Rgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue};
    } else {
        image.Palette() = StandardPalette(1);
    }
    // giflib delivers one index per byte, and SetIndex stores it at the image's depth.
    std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
    auto readRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) return false;
        for (int x = 0; x < d.Width; ++x) image.SetIndex(x, y, line[x]);
        return true;
    };
    if (d.Interlace) {
        // Interlaced rows arrive in four passes. For a height of 10 they are 0, 8, then 4, then 2,
        // 6, then 1, 3, 5, 7, 9.
        static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                if (!readRow(y)) return false;
    } else {
        for (int y = 0; y < d.Height; ++y)
            if (!readRow(y)) return false;
    }
    return true;
}

}  // namespace

bool LooksLikeGif(const uint8_t* data, size_t size) {
    return size >= 6 && std::memcmp(data, "GIF", 3) == 0 &&
           (std::memcmp(data + 3, "87a", 3) == 0 || std::memcmp(data + 3, "89a", 3) == 0);
}

bool DecodeGif(const uint8_t* data, size_t size, Image& image) {
    image.Clear();
    if (!LooksLikeGif(data, size)) return false;
    MemoryReader reader{data, size, 0};
    int error = 0;
    GifReader decoder;
    decoder.gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (!decoder.gif) return false;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(decoder.gif, &type) != GIF_OK) break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(decoder.gif) != GIF_OK) break;
            // Later frames are never looked at. A frame that breaks off midway leaves the loop and
            // is cleared below, so no partial picture gets out.
            if (ReadFrame(decoder.gif, image)) return true;
            break;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(decoder.gif, &code, &ext) != GIF_OK) break;
            // An extension is a chain of blocks ending in null, and it has to be read through
            // before the next record type can be fetched. Its contents are not used.
            while (ext)
                if (DGifGetExtensionNext(decoder.gif, &ext) != GIF_OK) {
                    image.Clear();
                    return false;
                }
            continue;
        }
        break;  // terminator or unknown record before any frame
    }
    image.Clear();
    return false;
}

bool EncodeGif(const Image& source, File& file) {
    // GIF stores width and height in 16 bits.
    if (!source.IsValid() || source.Width() > 65535 || source.Height() > 65535) return false;
    Image reduced;
    const Image* image = &source;
    if (!source.HasPalette()) {
        // The source is const, so the colours are reduced in a copy.
        reduced = source;
        if (!DecreaseBpp(reduced, 8)) return false;
        image = &reduced;
    }
    const int bpp = image->Bpp();
    std::vector<GifColorType> colours;
    for (const Rgb& c : image->Palette()) colours.push_back(GifColorType{c.r, c.g, c.b});
    ColorMapObject* map = GifMakeMapObject(1 << bpp, colours.data());
    if (!map) return false;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, WriteToFile, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // The null map makes the frame use the screen's colours, and false means rows run from top to
    // bottom. giflib copies the map, so ours is still freed at the end.
    bool ok = EGifPutScreenDesc(gif, image->Width(), image->Height(), bpp, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image->Width(), image->Height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(image->Width()));
    for (int y = 0; ok && y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x) line[x] = image->Index(x, y);
        ok = EGifPutLine(gif, line.data(), image->Width()) == GIF_OK;
    }
    // The close comes first in the condition so that it runs even after a failed row. It also
    // writes the GIF's ending, so its own failure counts. The File stays open for the caller.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

}  // namespace pelmora::image
