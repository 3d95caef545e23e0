// The conversion run end to end on page images in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <tiffio.h>

#include "converter/core/convert_pages.h"
#include "converter/core/converter_run.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"
#include "converter/tests/test_support.h"
#include "converter/tests/tiff_inspect.h"

namespace pelmora::converter {
namespace {

using image::Image;
using image::Rgb;

// Says how an output pixel follows from the source pixel; Expected turns each kind into a colour.
// The two lossy kinds are compared by average error, the others pixel by pixel.
enum class Pixels { Exact, Nearest8, Nearest1, Grey, Nearest8Grey, Lossy, LossyGrey };

// Negative, so it cannot be mistaken for a real depth in the source column.
constexpr int kGreySource = -8;  // an 8-bit page with the grey palette

// The first three fields are the texts as they would be stored in the settings, so the table also
// covers how they are read.
struct Case {
    const char* format;
    const char* tiff;
    const char* colour;
    int sourceBpp;
    int bpp;  // of the output as decoded
    Pixels pixels;
    uint16_t compression;  // TIFF output only
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.format << "/" << c.tiff << "/" << c.colour << "/" << c.sourceBpp;
}

// The weights add up to 1024, so the shift by 10 divides by their sum and white stays 255. Pure
// red gives 306 * 255 / 1024 = 76.
Rgb GreyOf(Rgb c) {
    const auto g = static_cast<uint8_t>((117 * c.b + 601 * c.g + 306 * c.r) >> 10);
    return Rgb{g, g, g};
}

// Works out the wanted colour from the source alone, without looking at the output. Exact and
// Lossy share the default branch: both aim at the source colour, and only the caller's tolerance
// differs.
Rgb Expected(Pixels kind, Rgb c) {
    const auto& p8 = image::StandardPalette(8);
    switch (kind) {
        case Pixels::Nearest8:
            return p8[image::NearestIndexBruteForce(p8, c)];
        case Pixels::Nearest1: {
            const auto& p1 = image::StandardPalette(1);
            return p1[image::NearestIndexBruteForce(p1, c)];
        }
        case Pixels::Grey:
        case Pixels::LossyGrey:
            return GreyOf(c);
        // The order matters: the nearest palette entry is picked for the source colour first, and
        // the grey is then taken of that entry, not of the source pixel.
        case Pixels::Nearest8Grey:
            return GreyOf(p8[image::NearestIndexBruteForce(p8, c)]);
        default:
            return c;
    }
}

// The grey source starts as a true-colour page and goes through ConvertToGray, so it has a grey
// palette, unlike the ordinary 8-bit test page.
Image SourcePage(int bpp) {
    if (bpp != kGreySource) return test::MakePage(bpp);
    Image page = test::MakePage(24);
    image::ConvertToGray(page);
    return page;
}

// Holds what one run reported and started, so that a test can look at both after the run is over.
struct Services {
    test::RecordingProgress progress;
    test::RecordingLauncher launcher;
};

// Converts pages 1..pageCount of `base` with these values in the settings key.
Services Convert(const std::wstring& base, int pageCount, std::map<std::wstring, std::wstring> settings) {
    // Settings travel as text through LoadConverterSettings, the way a real run gets them. The
    // recorders belong to the returned object; the run only writes to them by reference. No worker
    // count is passed, so the default applies.
    test::MapSettings store;
    store.values = std::move(settings);
    Services run;
    ConvertPages(JobParameters{base, pageCount}, LoadConverterSettings(store), run.progress, run.launcher);
    return run;
}

class ConversionTable : public ::testing::TestWithParam<Case> {};

// Converts one page and checks it in stages: the expected file exists, the page image is gone, the
// decoded pixels fit the table, and for TIFF the tags and a second reader agree.
TEST_P(ConversionTable, OutputDecodesToTheExpectedPage) {
    const Case c = GetParam();
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    const Image upright = SourcePage(c.sourceBpp);
    // The output is compared with this upright image, while the page file by convention holds its
    // rows upside down. A run that failed to turn the page would therefore fail here too.
    test::WritePageImage(base + L"_1", upright, 300);

    const Services run = Convert(base, 1,
                                 {{L"file_format", test::Wide(c.format)},
                                  {L"tiff_format", test::Wide(c.tiff)},
                                  {L"color", test::Wide(c.colour)},
                                  {L"jpg_quality", L"95"}});

    // Name and tag checks follow the kind, not the text: pdf and tiff both lead to a file ending
    // in tif.
    const OutputKind kind = OutputKindOf(test::Wide(c.format));
    const std::wstring out = OutputPath(base, 1, kind);
    ASSERT_TRUE(test::Exists(out)) << test::Narrow(out);
    // A page image is deleted once its output is written; a run that fails to write keeps it, as
    // later tests check.
    EXPECT_FALSE(test::Exists(base + L"_1"));
    EXPECT_EQ(run.progress.Flags(), (std::vector<std::wstring>{L"begin", L"end"}));

    Image back;
    // The format asked for is BMP whatever was written, and the decoder goes by the content.
    ASSERT_TRUE(image::LoadImageFile(out, image::ImageFormat::Bmp, back));
    ASSERT_EQ(back.Width(), upright.Width());
    ASSERT_EQ(back.Height(), upright.Height());
    EXPECT_EQ(back.Bpp(), c.bpp);
    // Lossy outputs skip the comparison by pixel and are held to the average alone: below 12 per
    // colour sample.
    const bool lossy = c.pixels == Pixels::Lossy || c.pixels == Pixels::LossyGrey;
    long error = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x) {
            const Rgb want = Expected(c.pixels, upright.Colour(x, y)), got = back.Colour(x, y);
            if (!lossy) {
                ASSERT_EQ(got, want) << "pixel " << x << "," << y;
            }
            error += std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
        }
    EXPECT_LT(error / (back.Width() * back.Height() * 3), 12);

    if (kind == OutputKind::Tiff) {
        const auto pages = test::ReadTiffPages(out);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].compression, c.compression);
        // The 300 given to the page image has to arrive in the TIFF tags, with the unit set to
        // inches.
        EXPECT_EQ(pages[0].xResolution, 300.0f);
        EXPECT_EQ(pages[0].yResolution, 300.0f);
        EXPECT_EQ(pages[0].resolutionUnit, RESUNIT_INCH);
        // The horizontal predictor stores differences between neighbouring samples, which helps
        // with true colour. Outputs of 8 bits or less are expected without it.
        if (c.compression == 5) {
            EXPECT_EQ(pages[0].predictor, c.bpp > 8 ? PREDICTOR_HORIZONTAL : PREDICTOR_NONE);
        }
        if (c.compression == 3 || c.compression == 4) {
            EXPECT_EQ(pages[0].photometric, PHOTOMETRIC_MINISWHITE);  // the fax convention
        }
        // Any reader that honours the tags sees the same page as our decoder (libtiff premultiplies
        // alpha, so 32-bit pages are left to the check above).
        if (!lossy && c.bpp != 32) {
            // A second decoding by libtiff. The first one used our own reader, which could hide a
            // tag that disagrees with the pixels.
            const auto rendered = test::ReadTiffPageRgb(out, 0);
            ASSERT_EQ(rendered.width, back.Width());
            for (int y = 0; y < back.Height(); ++y)
                for (int x = 0; x < back.Width(); ++x) {
                    const uint8_t* got = &rendered.rgb[3 * (y * back.Width() + x)];
                    const Rgb want = Expected(c.pixels, upright.Colour(x, y));
                    ASSERT_EQ((Rgb{got[0], got[1], got[2]}), want) << "pixel " << x << "," << y;
                }
        }
    }
}

// Some rows show that a colour mode does not raise the depth: a 1-bit page in mode 24 stays at 1
// bit, and a 4-bit page in mode 8 stays at 4. The grey source saved as JPEG in mode 24 stays 8-bit
// grey. No name function is given, so gtest numbers the cases in table order; inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    FormatCompressionColour, ConversionTable,
    ::testing::Values(
        // TIFF, LZW: the colour mode decides
        Case{"tif", "LZW", "24", 24, 24, Pixels::Exact, 5}, Case{"tif", "LZW", "8", 24, 8, Pixels::Nearest8, 5},
        Case{"tif", "LZW", "1", 24, 1, Pixels::Nearest1, 5}, Case{"tif", "LZW", "24g", 24, 8, Pixels::Grey, 5},
        Case{"tif", "", "24", 32, 32, Pixels::Exact, 5}, Case{"tif", "LZW", "", 4, 4, Pixels::Exact, 5},
        Case{"tif", "LZW", "24", 1, 1, Pixels::Exact, 5}, Case{"tiff", "LZW", "8", 8, 8, Pixels::Nearest8, 5},
        Case{"pdf", "LZW", "24", 24, 24, Pixels::Exact, 5},
        // TIFF, CCITT: always black and white
        Case{"tif", "G3", "24", 24, 1, Pixels::Nearest1, 3}, Case{"tif", "G4", "8", 24, 1, Pixels::Nearest1, 4},
        Case{"tif", "G4", "24g", 8, 1, Pixels::Nearest1, 4}, Case{"pdf", "G4", "", 4, 1, Pixels::Nearest1, 4},
        // TIFF, JPEG: true colour unless grey
        Case{"tif", "JPEG", "1", 24, 24, Pixels::Lossy, 7}, Case{"tif", "JPEG", "24", 8, 24, Pixels::Lossy, 7},
        Case{"tif", "JPEG", "24g", 24, 8, Pixels::LossyGrey, 7}, Case{"tif", "JPEG", "24", 32, 32, Pixels::Lossy, 7},
        // JPEG files
        Case{"jpg", "", "24", 24, 24, Pixels::Lossy, 0}, Case{"jpg", "", "8", 24, 24, Pixels::Lossy, 0},
        Case{"jpg", "", "24g", 24, 8, Pixels::LossyGrey, 0},
        Case{"jpg", "", "24", kGreySource, 8, Pixels::LossyGrey, 0}, Case{"jpg", "", "1", 4, 24, Pixels::Lossy, 0},
        // PNG and BMP: the colour mode decides, other depths kept
        Case{"png", "", "24", 24, 24, Pixels::Exact, 0}, Case{"png", "", "8", 24, 8, Pixels::Nearest8, 0},
        Case{"png", "", "1", 24, 1, Pixels::Nearest1, 0}, Case{"png", "", "24g", 24, 8, Pixels::Grey, 0},
        Case{"png", "", "24", 32, 32, Pixels::Exact, 0}, Case{"png", "", "", 1, 1, Pixels::Exact, 0},
        Case{"png", "", "8", 4, 4, Pixels::Exact, 0}, Case{"bmp", "", "24", 24, 24, Pixels::Exact, 0},
        Case{"bmp", "", "8", 24, 8, Pixels::Nearest8, 0}, Case{"bmp", "", "1", 8, 1, Pixels::Nearest1, 0},
        Case{"bmp", "", "24g", 32, 8, Pixels::Grey, 0}, Case{"bmp", "", "24", 4, 4, Pixels::Exact, 0},
        Case{"bmp", "", "24", 32, 32, Pixels::Exact, 0},
        // GIF: always a palette
        Case{"gif", "", "24", 24, 8, Pixels::Nearest8, 0}, Case{"gif", "", "", 24, 8, Pixels::Nearest8, 0},
        Case{"gif", "", "1", 24, 1, Pixels::Nearest1, 0}, Case{"gif", "", "24g", 24, 8, Pixels::Nearest8Grey, 0},
        Case{"gif", "", "8", 1, 1, Pixels::Exact, 0}));

// The page file holds its rows upside down; the output must be upright. A hand-made 2x3 bitmap
// (bottom-up file order, so its first stored row is the bottom one) whose stored rows are
// red, green, blue from the top of the stored picture.
TEST(ConvertPages, FlipsTheUpsideDownPageUpright) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    // The header gives width 2, a positive height of 3 and depth 24, with the pixels at offset 54.
    // Each row has 6 bytes of colour and 2 of padding.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1,
                                0,   24,  0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t rows[] = {255, 0,   0,   255, 0,   0,   0, 0,   // stored first = bottom of the file's picture: blue
                            0,   255, 0,   0,   255, 0,   0, 0,   // green
                            0,   0,   255, 0,   0,   255, 0, 0};  // stored last = top of the file's picture: red
    bmp.insert(bmp.end(), std::begin(rows), std::end(rows));
    test::WriteBytes(base + L"_1", bmp);
    const Services run = Convert(base, 1, {{L"file_format", L"png"}, {L"color", L"24"}});
    Image out;
    ASSERT_TRUE(image::LoadImageFile(base + L"_1.png", image::ImageFormat::Png, out));
    EXPECT_EQ(out.Colour(0, 0), (Rgb{0, 0, 255}));  // the printed page's top row was stored at the bottom
    // The middle row looks the same turned or not; the checks on rows 0 and 2 are the ones that
    // prove the flip.
    EXPECT_EQ(out.Colour(1, 1), (Rgb{0, 255, 0}));
    EXPECT_EQ(out.Colour(0, 2), (Rgb{255, 0, 0}));
}

TEST(ConvertPages, NamesOutputsDeletesPagesAndReportsProgressInOrder) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    for (int n = 1; n <= 3; ++n) test::WritePageImage(base + L"_" + std::to_wstring(n), test::MakePage(24));
    // Joining is switched on although the format is PNG. It has no effect here: three files come
    // out and three are announced.
    const Services run = Convert(base, 3, {{L"file_format", L"png"}, {L"color", L"24"}, {L"multipage", L"true"}});
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"job_1.png", "job_2.png", "job_3.png"}));
    // Both counts are written before begin. The count of files appears once only, because the last
    // page was written and the announced number needs no correction.
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"r_filecount", L"3"}, {L"r_pagecount", L"3"}, {L"progressflag", L"begin"}, {L"progressflag", L"end"}};
    EXPECT_EQ(run.progress.writes, expected);
    EXPECT_TRUE(run.launcher.launches.empty());
}

// Pages converted on several threads come out as on one: the same files with the same bytes,
// the same progress values, the same pages left behind.
TEST(ConvertPages, SeveralWorkersWriteTheFilesOneWorkerWrites) {
    // Mixed depths and sizes; page 4 is missing and page 6 is no image.
    const int depths[] = {24, 8, 1, 0, 32, 0, 4, 24, 24, 8, 1};
    constexpr int kPages = 11;
    // Both folders are filled by this one function, so they start out with equal bytes. A depth of
    // 0 writes no page: number 4 stays missing, and number 6 has only the broken file. Sizes grow
    // with the number, from 48x25 for page 1 to 128x35 for page 11, so pages put in the wrong
    // place would change the bytes.
    const auto writeJob = [&](const std::wstring& base) {
        for (int n = 1; n <= kPages; ++n) {
            const std::wstring path = base + L"_" + std::to_wstring(n);
            if (n == 6) test::WriteBytes(path, {'B', 'M', 1, 2, 3});
            if (depths[n - 1] != 0) test::WritePageImage(path, test::MakePage(depths[n - 1], 40 + 8 * n, 24 + n), 200);
        }
    };
    using Settings = std::map<std::wstring, std::wstring>;
    // Two of the jobs join their pages, where the order inside one file matters; the others write
    // a file for each page.
    const Settings jobs[] = {
        {{L"file_format", L"tif"}, {L"tiff_format", L"G4"}, {L"multipage", L"true"}},
        {{L"file_format", L"jpg"}, {L"jpg_quality", L"85"}, {L"color", L"24"}},
        {{L"file_format", L"pdf"}, {L"tiff_format", L"JPEG"}, {L"multipage", L"true"}, {L"color", L"24g"}},
        {{L"file_format", L"tif"}, {L"tiff_format", L"LZW"}, {L"color", L"8"}},
        {{L"file_format", L"gif"}, {L"color", L"24"}},
        {{L"file_format", L"png"}, {L"color", L"1"}},
    };
    for (const Settings& settings : jobs) {
        SCOPED_TRACE(test::Narrow(settings.at(L"file_format")));
        test::TempFolder one, several;
        writeJob(one.Base());
        writeJob(several.Base());
        test::MapSettings store;
        store.values = settings;
        Services runOne, runSeveral;
        // The last argument is the number of workers: 1 here and 4 in the second run, with
        // everything else equal but the folder.
        ConvertPages(JobParameters{one.Base(), kPages}, LoadConverterSettings(store), runOne.progress, runOne.launcher,
                     1);
        ConvertPages(JobParameters{several.Base(), kPages}, LoadConverterSettings(store), runSeveral.progress,
                     runSeveral.launcher, 4);
        // Compares the order of the writes as well as their values, so finishing pages out of turn
        // must not show in the progress.
        EXPECT_EQ(runSeveral.progress.writes, runOne.progress.writes);
        const std::vector<std::string> files = one.Files();
        // Asserted, because the loop below reads the same names from both folders.
        ASSERT_EQ(several.Files(), files);
        // A joined job leaves just job.tif and the unreadable job_6, which makes two files. The
        // bound keeps the comparison from passing on empty folders.
        EXPECT_GE(files.size(), 2u);
        for (const std::string& name : files)
            EXPECT_EQ(test::ReadBytes(test::Wide(several.Path() + "/" + name)),
                      test::ReadBytes(test::Wide(one.Path() + "/" + name)))
                << name;
    }
}

TEST(ConvertPages, JoinsTiffPagesIntoOneFile) {
    for (const char* tiff : {"G4", "G3", "JPEG", "LZW"}) {
        test::TempFolder folder;
        const std::wstring base = folder.Base();
        test::WritePageImage(base + L"_1", test::MakePage(24), 300);
        // The second page differs from the first in size, depth and resolution, so values carried
        // over from page 1 would be noticed.
        test::WritePageImage(base + L"_2", test::MakePage(8, 40, 20), 200);
        const Services run = Convert(
            base, 2,
            {{L"file_format", L"pdf"}, {L"tiff_format", test::Wide(tiff)}, {L"multipage", L"true"}, {L"color", L"24"}});
        // Only the joined file may be left: the page images and the intermediate files have both
        // been removed.
        EXPECT_EQ(folder.Files(), (std::vector<std::string>{"job.tif"})) << tiff;
        // A joined run announces one file, however many pages go into it.
        EXPECT_EQ(run.progress.writes.front(), (std::pair<std::wstring, std::wstring>{L"r_filecount", L"1"}));
        EXPECT_EQ(run.progress.Flags(), (std::vector<std::wstring>{L"begin", L"end"}));

        const auto pages = test::ReadTiffPages(base + L".tif");
        ASSERT_EQ(pages.size(), 2u) << tiff;
        // The expected code comes from the same reading of the text that the run uses: 4, 3, 7 and
        // 5 for the four texts in order.
        const uint16_t code = CompressionFromText(test::Wide(tiff));
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(pages[i].compression, code);
            EXPECT_EQ(pages[i].subfileType, static_cast<uint32_t>(FILETYPE_PAGE));
            EXPECT_EQ(pages[i].pageName, "Page " + std::to_string(i + 1));
            if (code == 3 || code == 4) {
                EXPECT_EQ(pages[i].photometric, PHOTOMETRIC_MINISWHITE) << tiff;
            }
        }
        EXPECT_EQ(pages[0].xResolution, 300.0f);
        EXPECT_EQ(pages[1].xResolution, 200.0f);
        // The second page as libtiff renders it: the upright source, reduced for CCITT.
        if (code != 7) {
            // JPEG pages are left out because their pixels are not exact.
            const Image source = test::MakePage(8, 40, 20);
            const auto page = test::ReadTiffPageRgb(base + L".tif", 1);
            ASSERT_EQ(page.width, 40);
            ASSERT_EQ(page.height, 20);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Colour mode 24 leaves the 8-bit page as it is under LZW, while CCITT takes
                    // it to the nearer of the two standard 1-bit colours.
                    const Rgb want = Expected(code == 5 ? Pixels::Exact : Pixels::Nearest1, source.Colour(x, y));
                    const uint8_t* got = &page.rgb[3 * (y * 40 + x)];
                    ASSERT_EQ((Rgb{got[0], got[1], got[2]}), want) << tiff << " " << x << "," << y;
                }
        }
        if (code == 3 || code == 4) {
            EXPECT_EQ(pages[1].bitsPerSample, 1);
        }
        if (code == 5) {
            EXPECT_EQ(pages[1].bitsPerSample, 8);  // the palette page keeps its depth
        }
    }
}

// Converts the same page twice with different qualities and compares file sizes; a quality that
// was ignored would give equal sizes.
TEST(ConvertPages, JoinedJpegPagesUseTheConfiguredQuality) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    test::WritePageImage(base + L"_1", test::MakePage(24, 64, 64));
    std::map<std::wstring, std::wstring> settings = {
        {L"file_format", L"tif"}, {L"tiff_format", L"JPEG"}, {L"multipage", L"true"}, {L"jpg_quality", L"20"}};
    Convert(base, 1, settings);
    // Written at quality 20 the file is far smaller than at the former fixed 90.
    const auto low = test::ReadBytes(base + L".tif").size();
    // The first run deleted the page image, so it has to be written again. The second run also
    // replaces job.tif, which is why the first size was read before this point.
    test::WritePageImage(base + L"_1", test::MakePage(24, 64, 64));
    settings[L"jpg_quality"] = L"90";
    Convert(base, 1, settings);
    const auto high = test::ReadBytes(base + L".tif").size();
    EXPECT_LT(low, high);
}

TEST(ConvertPages, JpegQualityReachesTheFile) {
    const std::pair<const wchar_t*, int> cases[] = {{L"", 90}, {L"0", 90}, {L"1", 1}, {L"256", 100}, {L"60", 60}};
    for (const auto& [text, quality] : cases) {
        test::TempFolder folder;
        const std::wstring base = folder.Base();
        test::WritePageImage(base + L"_1", test::MakePage(24));
        const Services run = Convert(base, 1, {{L"file_format", L"jpg"}, {L"jpg_quality", text}});
        // Reads the first step of the luminance table back from the file and compares it with the
        // step that belongs to the expected quality. The text 0 has to give the table of quality
        // 90, and 256 that of 100.
        EXPECT_EQ(test::JpegLuminanceDcQuantiser(base + L"_1.jpg"), test::ExpectedDcQuantiser(quality))
            << test::Narrow(text);
    }
}

TEST(ConvertPages, SkipsMissingCorruptAndTruncatedPagesAndKeepsThem) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    test::WritePageImage(base + L"_1", test::MakePage(24));
    // page 2 missing
    test::WriteBytes(base + L"_3", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Page 4 is written whole and then cut to half its length, so it begins like a good bitmap but
    // lacks pixel data. Page 3 on the other hand has nothing usable after its first two letters.
    test::WritePageImage(base + L"_4", test::MakePage(24));
    auto truncated = test::ReadBytes(base + L"_4");
    truncated.resize(truncated.size() / 2);
    test::WriteBytes(base + L"_4", truncated);
    test::WritePageImage(base + L"_5", test::MakePage(24));

    const Services run =
        Convert(base, 5, {{L"file_format", L"jpg"}, {L"load_extapp", L"true"}, {L"extapp", L"C:\\viewer.exe"}});
    // The unreadable pages 3 and 4 stay under their own names, the converted pages 1 and 5 are
    // gone, and page 2 leaves no trace.
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"job_1.jpg", "job_3", "job_4", "job_5.jpg"}));
    EXPECT_EQ(run.progress.writes.front().second, L"5");
    EXPECT_EQ(run.progress.Flags(), (std::vector<std::wstring>{L"begin", L"end"}));
    ASSERT_EQ(run.launcher.launches.size(), 1u);
    EXPECT_EQ(run.launcher.launches[0].first, L"C:\\viewer.exe");
    // Paths are quoted and separated by one blank, in page order, and skipped pages do not appear
    // in the list.
    EXPECT_EQ(run.launcher.launches[0].second, L"\"" + base + L"_1.jpg\" \"" + base + L"_5.jpg\"");
}

TEST(ConvertPages, FailedSaveKeepsThePageAndLeavesNoPartialOutput) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    test::WritePageImage(base + L"_1", test::MakePage(24));
    test::WritePageImage(base + L"_2", test::MakePage(24));
    // Page 1 cannot be written: its output name is taken by a folder.
    std::filesystem::create_directory(folder.Path() + "/job_1.bmp");
    const Services run = Convert(base, 2, {{L"file_format", L"bmp"}});
    // The page image is the only copy left when the save fails, so it must survive. The failure on
    // page 1 does not stop page 2 from being converted and deleted.
    EXPECT_TRUE(test::Exists(base + L"_1"));
    EXPECT_FALSE(test::Exists(base + L"_2"));
    EXPECT_TRUE(test::Exists(base + L"_2.bmp"));
    EXPECT_EQ(run.progress.Flags(), (std::vector<std::wstring>{L"begin", L"end"}));
}

// Page images by a pattern, one letter a page from page 1: 'v' a valid page, 'g' a file that is
// no image, '-' no file.
void WritePages(const std::wstring& base, const std::string& pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const std::wstring path = base + L"_" + std::to_wstring(i + 1);
        if (pattern[i] == 'v') test::WritePageImage(path, test::MakePage(24));
        if (pattern[i] == 'g') test::WriteBytes(path, {'x'});
    }
}

// Folders under these names, so that no file can be written there.
void Block(const test::TempFolder& folder, const std::vector<std::string>& names) {
    for (const auto& name : names) std::filesystem::create_directory(folder.Path() + "/" + name);
}

using Writes = std::vector<std::pair<std::wstring, std::wstring>>;

// A run that writes no output file still ends, with r_filecount 0 set before "end", so that the
// library's printer client stops waiting at once. Nothing that was not converted is deleted.
TEST(ConvertPages, RunWithoutOutputEndsWithNoFiles) {
    // The blocked names become folders before the run, so they are also part of the final listing
    // in the last field.
    struct Case {
        const char* name;
        std::string pages;
        std::wstring format;
        const wchar_t* multipage;
        std::vector<std::string> blocked;
        std::vector<std::string> files;  // what the folder holds afterwards
    };
    // The last two rows fail at different stages. With job_1.tmp taken, the intermediate file
    // cannot be written and the page image stays. With job.tif taken, the intermediate file was
    // already written and the page image deleted, so job_1.tmp is what remains of the page.
    const Case cases[] = {
        {"no loadable page", "-g", L"png", L"false", {}, {"job_2"}},
        {"empty format", "v", L"", L"false", {}, {"job_1"}},
        {"unknown format", "v", L"xyz", L"false", {}, {"job_1"}},
        {"format in capitals", "v", L"TIF", L"false", {}, {"job_1"}},
        {"format too short", "vv", L"jp", L"false", {}, {"job_1", "job_2"}},
        {"every save fails",
         "vv",
         L"bmp",
         L"false",
         {"job_1.bmp", "job_2.bmp"},
         {"job_1", "job_1.bmp", "job_2", "job_2.bmp"}},
        {"every save fails, some pages missing",
         "g-v",
         L"jpg",
         L"false",
         {"job_3.jpg"},
         {"job_1", "job_3", "job_3.jpg"}},
        {"no page to join", "v", L"pdf", L"true", {"job_1.tmp"}, {"job_1", "job_1.tmp"}},
        {"join fails", "v", L"tif", L"true", {"job.tif"}, {"job.tif", "job_1.tmp"}},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::wstring base = folder.Base();
        WritePages(base, c.pages);
        Block(folder, c.blocked);
        const int count = static_cast<int>(c.pages.size());
        const Services run = Convert(base, count,
                                     {{L"file_format", c.format},
                                      {L"multipage", c.multipage},
                                      {L"tiff_format", L"G4"},
                                      {L"load_extapp", L"true"},
                                      {L"extapp", L"C:\viewer.exe"}});
        // A joined run announces 1, others the number of pages asked for, whether or not they
        // exist: the pattern g-v gives 3. Wrapping one side in a wstring makes this compare the
        // text and not two pointers.
        const std::wstring announced = c.multipage == std::wstring(L"true") ? L"1" : std::to_wstring(count);
        // The file count is written twice: the announced number before begin, then 0 just before
        // end, so a reader that waits for end finds the corrected value.
        const Writes expected = {{L"r_filecount", announced},
                                 {L"r_pagecount", std::to_wstring(count)},
                                 {L"progressflag", L"begin"},
                                 {L"r_filecount", L"0"},
                                 {L"progressflag", L"end"}};
        EXPECT_EQ(run.progress.writes, expected) << c.name;
        EXPECT_EQ(folder.Files(), c.files) << c.name;
        // Starting the application is switched on in these runs, yet without any output there is
        // nothing to hand to it.
        EXPECT_TRUE(run.launcher.launches.empty()) << c.name;
    }
}

// The library collects the files 1 to r_filecount once it reads "end": the count ends at the last
// file written, so no file written is left out. A page missing before it keeps its number, as
// the names do.
TEST(ConvertPages, FileCountEndsAtTheLastFileWritten) {
    struct Case {
        std::string pages;
        std::vector<std::string> blocked;
        const wchar_t* written;  // r_filecount before "end"; nullptr: the announced count stands
    };
    // Three pages with job_3.png blocked end at 2. The pattern -vv with the same block also ends
    // at 2, although only one file was written, because page 2 keeps its number. Where the last
    // page succeeds, as in v-v or with job_1.png blocked, the announced count already fits and is
    // not written again.
    const Case cases[] = {
        {"vvv", {}, nullptr},         {"v-v", {}, nullptr},         {"vg-", {}, L"1"},
        {"vvv", {"job_3.png"}, L"2"}, {"-vv", {"job_3.png"}, L"2"}, {"vv", {"job_1.png"}, nullptr},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::wstring base = folder.Base();
        WritePages(base, c.pages);
        Block(folder, c.blocked);
        const std::wstring count = std::to_wstring(c.pages.size());
        const Services run = Convert(base, static_cast<int>(c.pages.size()), {{L"file_format", L"png"}});
        Writes expected = {{L"r_filecount", count}, {L"r_pagecount", count}, {L"progressflag", L"begin"}};
        // The second count is expected only where it differs from the announced one, and it must
        // come before end.
        if (c.written) expected.emplace_back(L"r_filecount", c.written);
        expected.emplace_back(L"progressflag", L"end");
        EXPECT_EQ(run.progress.writes, expected) << c.pages << " blocked " << c.blocked.size();
    }
}

// Intermediate pages of another writer: a min-is-black fax page is written again, so the joined
// file holds only min-is-white fax pages, each showing the same picture.
TEST(JoinMultipageTiff, WritesEveryFaxPageMinIsWhite) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    Image page = test::MakePage(1, 40, 24);
    // With the standard black and white palette the page colours can be compared directly with the
    // rendered ones below.
    page.Palette() = image::StandardPalette(1);
    // Each pair is the compression and the photometric of one page. Only the middle page already
    // has the wanted photometric; the first and third must be rewritten.
    const std::pair<uint16_t, uint16_t> written[] = {{image::kTiffCcittG4, PHOTOMETRIC_MINISBLACK},
                                                     {image::kTiffCcittG3, PHOTOMETRIC_MINISWHITE},
                                                     {image::kTiffCcittG3, PHOTOMETRIC_MINISBLACK}};
    for (int n = 1; n <= 3; ++n) {
        const auto [compression, photometric] = written[n - 1];
        // The pages go under the names the join looks for, job_1.tmp to job_3.tmp, without a
        // conversion run before it.
        ASSERT_TRUE(test::WriteBilevelTiff(IntermediateTiffPath(base, n), page, compression, photometric));
    }
    ASSERT_TRUE(JoinMultipageTiff(3, base, 90));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"job.tif"}));
    const auto pages = test::ReadTiffPages(base + L".tif");
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Rewriting a page must not change its compression: the joined file still holds one G4
        // page followed by two G3 pages.
        EXPECT_EQ(pages[i].compression, written[i].first) << i;
        EXPECT_EQ(pages[i].photometric, PHOTOMETRIC_MINISWHITE) << i;
        const auto rendered = test::ReadTiffPageRgb(base + L".tif", i);
        ASSERT_EQ(rendered.width, 40);
        ASSERT_EQ(rendered.height, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 40; ++x) {
                // The rendered colours have to equal the source, so changing the photometric tag
                // alone, without inverting the bits, would show as a negative.
                const uint8_t* got = &rendered.rgb[3 * (y * 40 + x)];
                ASSERT_EQ((Rgb{got[0], got[1], got[2]}), page.Colour(x, y)) << i << " " << x << "," << y;
            }
    }
}

TEST(ConvertPages, LaunchListNamesTheFilesProduced) {
    struct Case {
        const wchar_t* format;
        const wchar_t* multipage;
        const wchar_t* application;
        std::vector<std::wstring> files;  // empty: no launch
    };
    // Joining applies to TIFF output only: with GIF the switch is on and two files are still
    // listed. For a joined TIFF the list holds the one file without a page number.
    const Case cases[] = {
        {L"pdf", L"false", L"C:\\v.exe", {L"_1.tif", L"_2.tif"}},
        {L"pdf", L"true", L"C:\\v.exe", {L".tif"}},
        {L"tiff", L"false", L"C:\\v.exe", {L"_1.tif", L"_2.tif"}},
        {L"gif", L"true", L"C:\\v.exe", {L"_1.gif", L"_2.gif"}},
        {L"png", L"false", L"v", {}},  // fewer than two characters: nothing to start
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        const std::wstring base = folder.Base();
        // A run deletes the pages it converts, so each case gets a folder and pages of its own.
        test::WritePageImage(base + L"_1", test::MakePage(24));
        test::WritePageImage(base + L"_2", test::MakePage(24));
        const Services run = Convert(base, 2,
                                     {{L"file_format", c.format},
                                      {L"multipage", c.multipage},
                                      {L"load_extapp", L"True"},
                                      {L"extapp", c.application}});
        if (c.files.empty()) {
            EXPECT_TRUE(run.launcher.launches.empty());
            continue;
        }
        std::wstring list;
        // The first path gets an opening quote only, later ones a blank before it, so no stray
        // blank starts or ends the list.
        for (const auto& f : c.files) list += (list.empty() ? L"\"" : L" \"") + base + f + L"\"";
        ASSERT_EQ(run.launcher.launches.size(), 1u) << test::Narrow(c.format);
        EXPECT_EQ(run.launcher.launches[0].first, c.application);
        EXPECT_EQ(run.launcher.launches[0].second, list) << test::Narrow(c.format);
    }
}

// The application path is usable here, so the switch alone has to prevent the start.
TEST(ConvertPages, NoLaunchUnlessAsked) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    test::WritePageImage(base + L"_1", test::MakePage(24));
    const Services run =
        Convert(base, 1, {{L"file_format", L"png"}, {L"load_extapp", L"false"}, {L"extapp", L"C:\\v.exe"}});
    EXPECT_TRUE(run.launcher.launches.empty());
}

// These texts all yield a page count of 0: nothing given, no number, a plain zero, a missing
// closing quote and a letter. The run must return 0 before it opens the settings or reports any
// progress.
TEST(RunConverter, PageCountZeroTouchesNothing) {
    int opened = 0;
    Services run;
    ConverterServices services;
    // Counts how often the settings are opened, so the test can tell that they were left alone.
    services.openSettings = [&]() -> std::unique_ptr<SettingsReader> {
        ++opened;
        return std::make_unique<test::MapSettings>();
    };
    // The services hold plain pointers to these recorders, so the object behind them has to live
    // until the last RunConverter call has returned.
    services.progress = &run.progress;
    services.launcher = &run.launcher;
    for (const wchar_t* args : {L"", L"\"C:\\job\"", L"\"C:\\job\" 0", L"\"C:\\job 3", L"\"C:\\job\" x"})
        EXPECT_EQ(RunConverter(args, services), 0);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(run.progress.writes.empty());
}

TEST(RunConverter, ReadsSettingsOnceAndConverts) {
    test::TempFolder folder;
    const std::wstring base = folder.Base();
    test::WritePageImage(base + L"_1", test::MakePage(24));
    test::WritePageImage(base + L"_2", test::MakePage(24));
    int opened = 0;
    Services run;
    ConverterServices services;
    // The store is created inside the call and handed over with its ownership, so the run and not
    // the test releases it.
    services.openSettings = [&]() -> std::unique_ptr<SettingsReader> {
        ++opened;
        auto store = std::make_unique<test::MapSettings>();
        store->values = {{L"file_format", L"gif"}, {L"color", L"8"}};
        return store;
    };
    services.progress = &run.progress;
    services.launcher = &run.launcher;
    // The base path is quoted as the argument form requires, which also keeps a temporary folder
    // with blanks in its name in one piece.
    EXPECT_EQ(RunConverter(L"\"" + base + L"\" 2", services), 0);
    // One opening for two pages: the settings are read for the run as a whole, not again for each
    // page.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"job_1.gif", "job_2.gif"}));
    EXPECT_EQ(run.progress.Flags(), (std::vector<std::wstring>{L"begin", L"end"}));
}

}  // namespace
}  // namespace pelmora::converter
