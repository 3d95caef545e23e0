// Benchmark helper of the converter, run by run_bench.sh:
//   pages BASE COUNT               writes COUNT A4 pages at 300 dpi as 24-bit BMP (BASE_1 ...)
//   convert BASE COUNT name=value  runs the converter core on them with these settings and
//                                  prints its peak memory; threads=N sets the page workers
//                                  (default: the machine's cores, capped, as the program does)
//   floor-g4 BASE COUNT            bare libtiff loop: read, flip, threshold, append as G4 page
//   floor-jpeg BASE COUNT QUALITY  bare libjpeg loop: read, flip, encode one JPEG per page
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

#include "converter/core/convert_pages.h"
#include "converter/core/page_workers.h"
#include "converter/image/image_file.h"

namespace {

using namespace pelmora;

constexpr int kWidth = 2480, kHeight = 3508, kDpi = 300;  // A4 at 300 dpi

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string PagePath(const std::string& base, int n) { return base + "_" + std::to_string(n); }

// A printed page: white paper, lines of "text", a rule and a coloured picture.
int MakePages(const std::string& base, int count) {
    image::Image page;
    page.Allocate(kWidth, kHeight, 24);
    page.xDpi = page.yDpi = kDpi;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = page.Row(y);
        const bool textLine = y > 300 && y < 3200 && (y % 60) < 28;
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = row + 3 * x;
            p[0] = p[1] = p[2] = 255;
            if (textLine && x > 250 && x < 2230 && ((x * 7 + y / 60 * 13) % 23) < 12) p[0] = p[1] = p[2] = 20;
            if (y > 1200 && y < 1900 && x > 600 && x < 1880) {
                p[0] = static_cast<uint8_t>(x * 255 / kWidth);
                p[1] = static_cast<uint8_t>(y * 255 / kHeight);
                p[2] = 160;
            }
        }
    }
    for (int n = 1; n <= count; ++n)
        if (!image::SaveImageFile(Wide(PagePath(base, n)), page, image::ImageFormat::Bmp, {})) return 1;
    return 0;
}

class Settings : public converter::SettingsReader {
public:
    std::map<std::wstring, std::wstring> values;
    std::wstring ReadText(const wchar_t* name) override { return values[name]; }
    bool ReadFlag(const wchar_t* name) override { return values[name].rfind(L"true", 0) == 0; }
};
class Progress : public converter::ProgressWriter {
public:
    std::wstring flag;
    void WriteProgressValue(const wchar_t* name, const std::wstring& text) override {
        if (std::wstring(name) == L"progressflag") flag = text;
    }
};
class NoLaunch : public converter::AppLauncher {
public:
    bool Launch(const std::wstring&, const std::wstring&) override { return true; }
};

int Convert(const std::string& base, int count, int argc, char** argv) {
    Settings settings;
    for (int i = 0; i < argc; ++i) {
        const std::string kv = argv[i];
        const size_t eq = kv.find('=');
        if (eq != std::string::npos) settings.values[Wide(kv.substr(0, eq))] = Wide(kv.substr(eq + 1));
    }
    const int workers = converter::PageWorkerCount(settings.values[L"threads"], std::thread::hardware_concurrency());
    Progress progress;
    NoLaunch launcher;
    converter::ConvertPages(converter::JobParameters{Wide(base), count}, converter::LoadConverterSettings(settings),
                            progress, launcher, workers);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("workers %d\npeak_rss_kb %ld\n", workers, usage.ru_maxrss);
    return progress.flag == L"end" ? 0 : 1;
}

// Opens a page written by MakePages and leaves the file at its first pixel row.
std::FILE* OpenPage(const std::string& path, std::vector<uint8_t>& row) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    uint8_t header[54];
    if (std::fread(header, 1, 54, f) != 54) {
        std::fclose(f);
        return nullptr;
    }
    uint32_t offset;
    std::memcpy(&offset, header + 10, 4);
    std::fseek(f, offset, SEEK_SET);
    row.resize((kWidth * 3 + 3) & ~3);
    return f;
}

// The stored rows are bottom-up and the page is upside down: reading the file in its own order
// gives the upright page from the top, which is the flip.
int FloorG4(const std::string& base, int count) {
    TIFF* out = TIFFOpen((base + ".tif").c_str(), "w");
    if (!out) return 1;
    std::vector<uint8_t> row, bits((kWidth + 7) / 8);
    for (int n = 1; n <= count; ++n) {
        std::FILE* f = OpenPage(PagePath(base, n), row);
        if (!f) return 1;
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, kHeight);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);  // as the converter writes fax pages
        TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
        TIFFSetField(out, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(out, TIFFTAG_XRESOLUTION, float(kDpi));
        TIFFSetField(out, TIFFTAG_YRESOLUTION, float(kDpi));
        TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));
        for (int y = 0; y < kHeight; ++y) {
            if (std::fread(row.data(), 1, row.size(), f) != row.size()) return 1;
            std::memset(bits.data(), 0, bits.size());
            for (int x = 0; x < kWidth; ++x)
                if (row[3 * x] + row[3 * x + 1] + row[3 * x + 2] <= 382) bits[x >> 3] |= uint8_t(0x80 >> (x & 7));
            TIFFWriteScanline(out, bits.data(), y, 0);
        }
        std::fclose(f);
        TIFFWriteDirectory(out);
    }
    TIFFClose(out);
    return 0;
}

int FloorJpeg(const std::string& base, int count, int quality) {
    std::vector<uint8_t> row;
    for (int n = 1; n <= count; ++n) {
        std::FILE* f = OpenPage(PagePath(base, n), row);
        std::FILE* out = std::fopen((PagePath(base, n) + ".jpg").c_str(), "wb");
        if (!f || !out) return 1;
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = kWidth;
        cinfo.image_height = kHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_EXT_BGR;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        while (cinfo.next_scanline < cinfo.image_height) {
            if (std::fread(row.data(), 1, row.size(), f) != row.size()) return 1;
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&cinfo, &r, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
        std::fclose(f);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s pages|convert|floor-g4|floor-jpeg BASE COUNT ...\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1], base = argv[2];
    const int count = std::atoi(argv[3]);
    if (command == "pages") return MakePages(base, count);
    if (command == "convert") return Convert(base, count, argc - 4, argv + 4);
    if (command == "floor-g4") return FloorG4(base, count);
    if (command == "floor-jpeg") return FloorJpeg(base, count, argc > 4 ? std::atoi(argv[4]) : 90);
    return 2;
}
