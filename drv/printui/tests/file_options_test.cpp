// The File Options page's rules: loading, the consistency of the choices, what Apply writes.
#include "drv/printui/file_options.h"

#include <gtest/gtest.h>

namespace pelmora::printui {
namespace {

using Enabled = std::array<bool, 4>;
// One flag for each colour choice: the first belongs to monochrome, the only one FAX compression
// leaves enabled, and the last to true colour, which GIF switches off.
constexpr Enabled kAllColours{true, true, true, true};

// The arguments are the stored texts for compression, file format and colour. Quality is fixed at
// 75, and everything else keeps the default of PrinterSettingsValues.
PrinterSettingsValues Settings(const wchar_t* tiffFormat, const wchar_t* fileFormat, const wchar_t* color = L"") {
    PrinterSettingsValues settings;
    settings.compressionText = tiffFormat;
    settings.formatText = fileFormat;
    settings.colourText = color;
    settings.qualityText = L"75";
    return settings;
}

// Looks up a planned write by its setting name. The marker text keeps a setting that is not
// written apart from one written as an empty text, which is a valid outcome for jpg_quality.
std::wstring Written(const FileOptionsApply& plan, const wchar_t* name) {
    for (const auto& write : plan.writes)
        if (std::wstring(write.name) == name) return write.text;
    return L"(not written)";
}

// Each row pairs stored texts with the state the page must open in. Matching is case-sensitive, so
// "lzw" and "TIF" count as unknown and end in the defaults LZW and TIFF, while "G3x" is still read
// as FAX3. A stored pdf gives no list entry, yet leaves the TIFF options enabled.
TEST(FileOptions, LoadShowsTheStoredChoices) {
    const struct {
        const char* name;
        PrinterSettingsValues settings;
        std::optional<int> entry;
        Compression compression;
        bool tiffOptions, quality;
        ColourMode colour;
    } cases[] = {
        {"FAX4 TIFF", Settings(L"G4", L"tif"), kFormatTiff, Compression::Fax4, true, false, ColourMode::TrueColor},
        {"JPEG-compressed TIFF", Settings(L"JPEG", L"tif"), kFormatTiff, Compression::Jpeg, true, true,
         ColourMode::TrueColor},
        {"G3 with more characters", Settings(L"G3x", L"tiff", L"1"), kFormatTiff, Compression::Fax3, true, false,
         ColourMode::Monochrome},
        {"JPEG output", Settings(L"LZW", L"jpg", L"24g"), kFormatJpeg, Compression::Lzw, false, true,
         ColourMode::Grayscale},
        {"GIF keeps a stored true colour", Settings(L"", L"gif", L"24"), kFormatGif, Compression::Lzw, false, false,
         ColourMode::TrueColor},
        {"PNG", Settings(L"", L"png", L"8"), kFormatPng, Compression::Lzw, false, false, ColourMode::Colours256},
        {"BMP", Settings(L"", L"bmp"), kFormatBmp, Compression::Lzw, false, false, ColourMode::TrueColor},
        {"pdf shows no entry", Settings(L"", L"pdf"), std::nullopt, Compression::Lzw, true, false,
         ColourMode::TrueColor},
        {"nothing stored", Settings(L"", L""), kFormatTiff, Compression::Lzw, true, false, ColourMode::TrueColor},
        {"unknown texts", Settings(L"lzw", L"TIF", L"x"), kFormatTiff, Compression::Lzw, true, false,
         ColourMode::TrueColor},
    };
    for (const auto& c : cases) {
        // Names the table row in a failure message, since the expectations below are the same
        // lines for every row.
        SCOPED_TRACE(c.name);
        const FileOptionsState state = LoadFileOptions(c.settings);
        EXPECT_EQ(state.formatEntry, c.entry);
        EXPECT_EQ(state.compression, c.compression);
        EXPECT_EQ(state.tiffOptionsEnabled, c.tiffOptions);
        EXPECT_EQ(state.qualityEnabled, c.quality);
        EXPECT_EQ(state.colour, c.colour);
        EXPECT_EQ(state.colourEnabled, kAllColours);  // loading applies no format's colour rule
    }
}

TEST(FileOptions, LoadTakesTextsAndFlags) {
    PrinterSettingsValues settings = Settings(L"LZW", L"tif");
    settings.outputFolder = L"C:\\out\\";
    settings.application = L"C:\\viewer.exe";
    settings.fileName = L"page";
    settings.useDocumentName = true;
    settings.addJobId = true;
    settings.joinPages = true;
    const FileOptionsState state = LoadFileOptions(settings);
    EXPECT_EQ(state.outputFolder, L"C:\\out\\");
    EXPECT_EQ(state.application, L"C:\\viewer.exe");
    EXPECT_EQ(state.fileName, L"page");
    EXPECT_TRUE(state.useDocumentName);
    // Using the document's name locks the file name box, but the stored name above is still
    // loaded.
    EXPECT_FALSE(state.fileNameEnabled);
    EXPECT_TRUE(state.addJobId);
    EXPECT_TRUE(state.joinPages);
    // A stored application path does not switch on its start; that is a flag of its own, not set
    // here.
    EXPECT_FALSE(state.startApplication);
    EXPECT_EQ(state.qualityText, L"75");
}

// The stored text is kept for Apply whatever it holds; the box, which takes digits only, shows a
// text of digits as it is and anything else as the quality the converter makes of it.
TEST(FileOptions, QualityIsKeptAsStoredAndShownAsTheBoxCan) {
    // Digits are shown unchanged even when out of range, as with 150 or the twenty nines. Other
    // texts show their leading number, 50 for "50x", or 90 when they do not start with a digit; a
    // leading blank or minus is enough for that.
    const struct {
        const wchar_t* stored;
        const wchar_t* shown;
    } cases[] = {{L"1", L"1"},    {L"100", L"100"}, {L"", L""},      {L"0", L"0"},
                 {L"abc", L"90"}, {L"150", L"150"}, {L"50x", L"50"}, {L"99999999999999999999", L"99999999999999999999"},
                 {L"-5", L"90"},  {L" 7", L"90"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored \"" << c.stored << '"');
        PrinterSettingsValues settings;
        settings.qualityText = c.stored;
        const FileOptionsState state = LoadFileOptions(settings);
        EXPECT_EQ(state.qualityText, c.stored);
        EXPECT_EQ(QualityShown(state.qualityText), c.shown);
        // Apply must write back what was stored, not what the box shows: "abc" is displayed as 90
        // but stays "abc" in the settings.
        EXPECT_EQ(Written(PlanApply(state), L"jpg_quality"), c.stored);
    }
    // The arrows start from the quality the converter would use.
    EXPECT_EQ(QualityPosition(L"150"), kQualityHighest);
    // An empty text leaves the box empty, but the arrows still need a number to start from.
    EXPECT_EQ(QualityPosition(L""), kDefaultQuality);
}

// The FAX rows must force monochrome, and the JPEG rows must rule out the first two colour
// choices. JPEG on PNG shows that the colour rule follows the compression alone, while the quality
// box also needs TIFF as the format.
TEST(FileOptions, CompressionChoiceKeepsColoursConsistent) {
    const struct {
        const char* name;
        int format;
        Compression compression;
        Enabled enabled;
        ColourMode colour;
        bool quality;
    } cases[] = {
        {"LZW", kFormatTiff, Compression::Lzw, kAllColours, ColourMode::TrueColor, false},
        {"FAX3", kFormatTiff, Compression::Fax3, {true, false, false, false}, ColourMode::Monochrome, false},
        {"FAX4", kFormatTiff, Compression::Fax4, {true, false, false, false}, ColourMode::Monochrome, false},
        {"JPEG on TIFF", kFormatTiff, Compression::Jpeg, {false, false, true, true}, ColourMode::TrueColor, true},
        {"JPEG on PNG", kFormatPng, Compression::Jpeg, {false, false, true, true}, ColourMode::TrueColor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No colour is stored, so every row starts in true colour, and the FAX rows prove a real
        // change.
        FileOptionsState state = LoadFileOptions(Settings(L"", L"tif"));
        // Set directly, not through ChooseFormat, which would apply its own colour rule and blur
        // what ChooseCompression does.
        state.formatEntry = c.format;
        ChooseCompression(state, c.compression);
        EXPECT_EQ(state.compression, c.compression);
        EXPECT_EQ(state.colourEnabled, c.enabled);
        EXPECT_EQ(state.colour, c.colour);
        EXPECT_EQ(state.qualityEnabled, c.quality);
    }
}

// Choosing a format also picks its colour afresh: the rows start in monochrome, and even TIFF, PNG
// and BMP, which allow it, end in true colour. GIF cannot have true colour and ends in 256
// colours.
TEST(FileOptions, FormatChoiceKeepsTheOtherControlsConsistent) {
    const struct {
        const char* name;
        int entry;
        Enabled enabled;
        ColourMode colour;
        bool quality, tiffOptions;
    } cases[] = {
        {"TIFF", kFormatTiff, kAllColours, ColourMode::TrueColor, false, true},
        {"JPEG", kFormatJpeg, {false, false, true, true}, ColourMode::TrueColor, true, false},
        {"PNG", kFormatPng, kAllColours, ColourMode::TrueColor, false, false},
        {"GIF", kFormatGif, {true, true, true, false}, ColourMode::Colours256, false, false},
        {"BMP", kFormatBmp, kAllColours, ColourMode::TrueColor, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // G4, JPEG and monochrome differ from what most rows expect, so a control that
        // ChooseFormat leaves alone shows up as a failure.
        FileOptionsState state = LoadFileOptions(Settings(L"G4", L"jpg", L"1"));
        ChooseFormat(state, c.entry);
        EXPECT_EQ(state.formatEntry, c.entry);
        EXPECT_EQ(state.colourEnabled, c.enabled);
        EXPECT_EQ(state.colour, c.colour);
        EXPECT_EQ(state.qualityEnabled, c.quality);
        EXPECT_EQ(state.tiffOptionsEnabled, c.tiffOptions);
    }
}

TEST(FileOptions, ChoosingTiffResetsTheCompressionToLzw) {
    FileOptionsState state = LoadFileOptions(Settings(L"G4", L"png"));
    ChooseFormat(state, kFormatTiff);
    // A kept FAX4 would allow monochrome only, which contradicts the full set of colours that
    // choosing TIFF enables.
    EXPECT_EQ(state.compression, Compression::Lzw);
}

TEST(FileOptions, EntriesTheListDoesNotHaveChangeNothing) {
    // The cast gives the list a single element type, which the deduction of the range needs.
    for (int entry : {-1, int{kFormatPdf}, 6}) {
        FileOptionsState state = LoadFileOptions(Settings(L"G4", L"tif", L"1"));
        ChooseFormat(state, entry);
        EXPECT_EQ(state.formatEntry, kFormatTiff);
        // Even a valid choice of TIFF would move the colour to true colour, so monochrome here
        // shows that nothing at all was applied.
        EXPECT_EQ(state.colour, ColourMode::Monochrome);
    }
}

// The order matters: JPEG is chosen while TIFF is the format, then PNG disables the TIFF options.
// Disabled does not mean forgotten, so Apply still writes the compression.
TEST(FileOptions, JpegCompressionSurvivesAnotherFormat) {
    FileOptionsState state = LoadFileOptions(Settings(L"LZW", L"tif"));
    ChooseCompression(state, Compression::Jpeg);
    ChooseFormat(state, kFormatPng);
    EXPECT_FALSE(state.tiffOptionsEnabled);
    EXPECT_EQ(Written(PlanApply(state), L"tiff_format"), L"JPEG");
    EXPECT_EQ(Written(PlanApply(state), L"file_format"), L"png");
}

TEST(FileOptions, OriginalNameDisablesTheFileName) {
    FileOptionsState state = LoadFileOptions(Settings(L"", L"tif"));
    ChooseOriginalName(state, true);
    EXPECT_FALSE(state.fileNameEnabled);
    ChooseOriginalName(state, false);
    EXPECT_TRUE(state.fileNameEnabled);
}

// It is the result that must lie within 1 to 100, not the start: 0 with an up arrow gives 1. At
// the two ends of int the step has to be refused without computing it in int, where the overflow
// would be undefined.
TEST(FileOptions, QualityArrowsStayWithinOneToHundred) {
    const struct {
        int position, change;
        std::optional<int> result;
    } cases[] = {{50, 1, 51}, {50, -1, 49}, {100, 1, std::nullopt},       {1, -1, std::nullopt},        {99, 1, 100},
                 {2, -1, 1},  {0, 1, 1},    {INT32_MAX, 1, std::nullopt}, {INT32_MIN, -1, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " + " << c.change);
        EXPECT_EQ(QualityAfterArrow(c.position, c.change), c.result);
    }
}

// The limit includes the added backslash. The three characters of the drive, 255 letters and the
// backslash make 259, which is accepted; one letter more makes 260 and gives nothing. A folder
// that already ends in a backslash gets no second one.
TEST(FileOptions, ChosenFolderEndsInOneBackslash) {
    EXPECT_EQ(OutputFolderSetting(L"C:\\"), L"C:\\");
    EXPECT_EQ(OutputFolderSetting(L"C:\\out"), L"C:\\out\\");
    EXPECT_EQ(OutputFolderSetting(L""), std::nullopt);
    EXPECT_EQ(OutputFolderSetting(L"C:\\" + std::wstring(255, L'a')), L"C:\\" + std::wstring(255, L'a') + L"\\");
    EXPECT_EQ(OutputFolderSetting(L"C:\\" + std::wstring(256, L'a')), std::nullopt);
}

TEST(FileOptions, ApplyWritesEverySettingInOrder) {
    PrinterSettingsValues settings = Settings(L"G3", L"tif", L"1");
    settings.outputFolder = L"C:\\out\\";
    settings.application = L"C:\\viewer.exe";
    settings.fileName = L"page";
    settings.addJobId = true;
    FileOptionsState state = LoadFileOptions(settings);
    // Replaces the 75 that was loaded, so the empty jpg_quality below can only come from the
    // state.
    state.qualityText = L"";  // as typed, also when empty
    const FileOptionsApply plan = PlanApply(state);
    ASSERT_TRUE(plan.problem.empty());
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"path", L"C:\\out\\"},    {L"extapp", L"C:\\viewer.exe"}, {L"file_name", L"page"}, {L"jpg_quality", L""},
        {L"tiff_format", L"G3"},    {L"file_format", L"tif"},       {L"color", L"1"},        {L"multipage", L"false"},
        {L"load_extapp", L"false"}, {L"originalname", L"false"},    {L"jobid", L"true"}};
    // Pairs of strings compare by content and the vectors by position, so a missing, extra or
    // misplaced write fails the test.
    std::vector<std::pair<std::wstring, std::wstring>> actual;
    for (const auto& write : plan.writes) actual.emplace_back(write.name, write.text);
    EXPECT_EQ(actual, expected);
}

// With no list entry selected, Apply leaves file_format out of its writes, so the stored pdf is
// not replaced by a format nobody chose.
TEST(FileOptions, ApplyLeavesAStoredPdfAlone) {
    const FileOptionsApply plan = PlanApply(LoadFileOptions(Settings(L"", L"pdf")));
    EXPECT_EQ(Written(plan, L"file_format"), L"(not written)");
}

// The upper bound of 100 applies to the arrows, not to typed text: 250 goes out unchanged.
TEST(FileOptions, ApplyWritesQualityAsTyped) {
    FileOptionsState state = LoadFileOptions(Settings(L"", L"jpg"));
    state.qualityText = L"250";
    EXPECT_EQ(Written(PlanApply(state), L"jpg_quality"), L"250");
}

// Pointers to members run the same check on each of the four text fields. A text of exactly
// kSettingTextLimit characters passes, and one more is refused.
TEST(FileOptions, ApplyRefusesTextsNoReaderAccepts) {
    const std::wstring longest(kSettingTextLimit, L'x');
    const std::wstring tooLong(kSettingTextLimit + 1, L'x');
    for (auto field : {&FileOptionsState::outputFolder, &FileOptionsState::application, &FileOptionsState::fileName,
                       &FileOptionsState::qualityText}) {
        // A fresh state for each field, so that the overlong text of the previous round cannot
        // cause the refusal.
        FileOptionsState state = LoadFileOptions(Settings(L"", L"tif"));
        state.*field = longest;
        EXPECT_TRUE(PlanApply(state).problem.empty());
        state.*field = tooLong;
        const FileOptionsApply plan = PlanApply(state);
        EXPECT_FALSE(plan.problem.empty());
        // A refused plan carries no writes, not even those of the valid fields, so settings are
        // never half stored.
        EXPECT_TRUE(plan.writes.empty());
    }
}

}  // namespace
}  // namespace pelmora::printui
