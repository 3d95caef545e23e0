/*
 * Builds the inputs of the converter tests and reads their results back. Pages are computed in
 * memory, encoded by the image code under test, and for unusual bitmaps the encoded bytes are then
 * patched at fixed header offsets. Failures while building fixtures throw, so a broken fixture
 * cannot pass for a converter result. The settings and progress helpers keep their values in plain
 * containers that a test fills or inspects directly.
 */
#include "converter/tests/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "converter/image/file_io.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"

namespace pelmora::test {

// Widens char by char without decoding UTF-8, so paths are expected to be ASCII.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string Narrow(const std::wstring& s) {
    std::string out;
    // The cast keeps just the low byte of a wide character.
    for (wchar_t c : s) out += static_cast<char>(c);
    return out;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-conv-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer; the finished name is then in pattern.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload is used because a destructor must not throw when something cannot be
    // removed.
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempFolder::Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

image::Image MakePage(int bpp, int width, int height) {
    image::Image page;
    page.Allocate(width, height, bpp);
    page.xDpi = page.yDpi = 300;
    if (bpp <= 8) {
        const int n = 1 << bpp;
        for (int i = 0; i < n; ++i)
            page.Palette()[i] = image::Rgb{uint8_t(i * 97 % 256), uint8_t(255 - i * 31 % 256), uint8_t(i * 57 % 256)};
        // One-bit pages replace both computed entries with a dark and a light colour.
        if (bpp == 1) page.Palette() = {image::Rgb{20, 30, 200}, image::Rgb{250, 240, 10}};
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixel (17, 9) lies in block 1 * 7 + 2 * 3 = 13, which is index 13 at 4 bits and
            // index 13 % 2 = 1 at 1 bit.
            const int block = (y / 8) * 7 + (x / 8) * 3;
            if (bpp <= 8) {
                page.SetIndex(x, y, static_cast<uint8_t>(block % (1 << bpp)));
            } else {
                uint8_t* p = page.Row(y) + x * (bpp / 8);
                // The products wrap modulo 256: block 13 gives 481, stored as 225.
                p[0] = static_cast<uint8_t>(block * 37);
                p[1] = static_cast<uint8_t>(255 - block * 23);
                p[2] = static_cast<uint8_t>(block * 71 + 40);
                if (bpp == 32) p[3] = static_cast<uint8_t>(255 - block);
            }
        }
    return page;
}

void WritePageImage(const std::wstring& path, const image::Image& upright, int dpi) {
    // Flipping a copy leaves the caller's page upright for later comparison.
    image::Image stored = upright;
    stored.xDpi = stored.yDpi = dpi;
    image::FlipVertical(stored);
    if (!image::SaveImageFile(path, stored, image::ImageFormat::Bmp, {})) throw std::runtime_error("write page");
}

namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // Bitmap headers are little-endian. The top byte is widened to unsigned first, since shifting
    // it as an int could reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> BmpBytes(const image::Image& picture, bool topDown, bool sixteenBits) {
    std::vector<uint8_t> bytes;
    if (!image::EncodeImage(picture, image::ImageFormat::Bmp, {}, bytes)) throw std::runtime_error("bmp bytes");
    // Offset 10 of the file header holds the start of the pixels, which lies after the headers and
    // any palette.
    const size_t offBits = Get32(bytes, 10);
    const auto width = static_cast<size_t>(picture.Width()), height = static_cast<size_t>(picture.Height());
    // Rows are padded to four bytes: 37 pixels of 24 bits take 111 bytes and are stored in 112.
    size_t stride = (width * picture.Bpp() + 31) / 32 * 4;
    if (sixteenBits) {
        if (picture.Bpp() != 24) throw std::runtime_error("16-bit bitmaps are made of 24-bit pictures");
        const size_t stride16 = (width * 16 + 31) / 32 * 4;
        std::vector<uint8_t> pixels(stride16 * height, 0);
        for (size_t s = 0; s < height; ++s)
            for (size_t x = 0; x < width; ++x) {
                const uint8_t* bgr = &bytes[offBits + s * stride + 3 * x];
                // Each channel keeps its top five bits, red highest. Blue 255, green 128 and red 8
                // give 31 + 512 + 1024 = 0x061F, stored as 1F 06.
                const auto v = static_cast<uint16_t>(((bgr[2] >> 3) << 10) | ((bgr[1] >> 3) << 5) | (bgr[0] >> 3));
                pixels[s * stride16 + 2 * x] = static_cast<uint8_t>(v);
                pixels[s * stride16 + 2 * x + 1] = static_cast<uint8_t>(v >> 8);
            }
        bytes.resize(offBits);
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        // Bit count, file size and image size must all agree with the replaced pixels. The file
        // size is taken after the insert for that reason.
        bytes[28] = 16;
        Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
        Put32(bytes, 34, static_cast<uint32_t>(pixels.size()));
        // The row reversal below must step by the new row length.
        stride = stride16;
    }
    if (topDown) {
        // Rows are read from a copy because the loop overwrites the originals while reversing
        // them.
        std::vector<uint8_t> rows(bytes.begin() + static_cast<std::ptrdiff_t>(offBits), bytes.end());
        for (size_t s = 0; s < height; ++s)
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - s) * stride), stride,
                        bytes.begin() + static_cast<std::ptrdiff_t>(offBits + s * stride));
        Put32(bytes, 22, static_cast<uint32_t>(-static_cast<int32_t>(height)));
    }
    return bytes;
}

std::vector<uint8_t> ReadBytes(const std::wstring& path) {
    image::ByteBuffer bytes;
    image::ReadWholeFile(path, bytes);
    return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
}

void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(Narrow(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::wstring& path) { return image::FileExists(path); }

std::wstring MapSettings::ReadText(const wchar_t* name) {
    auto it = values.find(name);
    // A name that was not set reads as empty text, which ReadFlag then takes as false.
    return it == values.end() ? L"" : it->second;
}

bool MapSettings::ReadFlag(const wchar_t* name) {
    const std::wstring t = ReadText(name);
    // Matches a prefix in three spellings, so "true1" counts as set and "tRUE" does not.
    return t.rfind(L"true", 0) == 0 || t.rfind(L"TRUE", 0) == 0 || t.rfind(L"True", 0) == 0;
}

std::vector<std::wstring> RecordingProgress::Flags() const {
    std::vector<std::wstring> flags;
    // Keeps the order of the writes and any repeats, so a test can check the whole sequence of
    // states.
    for (const auto& w : writes)
        if (w.first == L"progressflag") flags.push_back(w.second);
    return flags;
}

}  // namespace pelmora::test
