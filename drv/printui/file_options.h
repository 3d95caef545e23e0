#pragma once
// The File Options page's rules, apart from its dialog: which controls are checked and enabled
// after loading the settings and after each choice, and what Apply writes to the settings key.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::printui {

// The longest text a reader of the settings key accepts (its buffer is 260 units).
constexpr size_t kSettingTextLimit = 259;

// The settings as read from the key: missing, unreadable and too long values are "" or false.
struct PrinterSettingsValues {
    std::wstring compressionText;   // "tiff_format": "LZW", "G3", "G4" or "JPEG" by its start
    std::wstring formatText;        // "file_format": "tif", "jpg", "png", "gif", "bmp" or "pdf" by its start
    std::wstring qualityText;       // "jpg_quality": the JPEG quality in decimal
    bool joinPages = false;         // "multipage": all pages into one TIFF file
    bool startApplication = false;  // "load_extapp": `application` is started after the conversion
    std::wstring colourText;        // "color": "1", "8", "24g" (grey) or "24" bits by its start
    std::wstring application;       // "extapp": the program started after the conversion
    std::wstring outputFolder;      // "path": where the output files go, ending in a backslash
    bool useDocumentName = false;   // "originalname": the document's own name replaces fileName
    std::wstring fileName;          // "file_name": the base name of the output files
    bool addJobId = false;          // "jobid": the print job's identifier is added to the output names
};

// The four compression buttons, in the order of their texts "LZW", "G3", "G4", "JPEG".
enum class Compression { Lzw, Fax3, Fax4, Jpeg };
// The four colour buttons, in the order of their texts "1", "8", "24g", "24".
enum class ColourMode { Monochrome, Colours256, Grayscale, TrueColor };
// Entries of the format list; a stored "pdf" is entry 5, which the list does not have.
enum FormatEntry : int { kFormatTiff = 0, kFormatJpeg, kFormatPng, kFormatGif, kFormatBmp, kFormatPdf };
constexpr std::array<const wchar_t*, 5> kFormatListTexts = {L"TIFF", L"JPEG", L"PNG", L"GIF", L"BMP"};

constexpr int kQualityLowest = 1;
constexpr int kQualityHighest = 100;
// The quality the converter uses when the setting gives none.
constexpr int kDefaultQuality = 90;

// What the page's controls show. The dialog keeps one of these and mirrors it in its controls.
struct FileOptionsState {
    std::optional<int> formatEntry;  // none: the list shows no selection
    std::optional<Compression> compression;
    bool tiffOptionsEnabled = false;  // the compression buttons and "Multi Page"
    std::optional<ColourMode> colour;
    std::array<bool, 4> colourEnabled{true, true, true, true};  // by ColourMode
    bool qualityEnabled = false;
    // The quality setting: as stored until the user edits the box, then as typed. The converter
    // reads any text on its own terms, so nothing here corrects it.
    std::wstring qualityText;
    bool joinPages = false;
    bool startApplication = false;
    bool useDocumentName = false;
    bool fileNameEnabled = true;
    bool addJobId = false;
    std::wstring outputFolder;
    std::wstring application;
    std::wstring fileName;
};

// The page as it shows the loaded settings.
FileOptionsState LoadFileOptions(const PrinterSettingsValues& settings);

// The user's choices; each keeps the other controls consistent as the page does.
void ChooseCompression(FileOptionsState& state, Compression compression);
// Only the five entries of the list can be chosen; anything else changes nothing.
void ChooseFormat(FileOptionsState& state, int entry);
void ChooseOriginalName(FileOptionsState& state, bool checked);

// The quality the up-down moves to, or nothing when the move leaves 1..100.
std::optional<int> QualityAfterArrow(int position, int change);
// The up-down's position for a quality text.
int QualityPosition(const std::wstring& qualityText);
// What the quality box (digits only) shows for a quality text: a text of digits as it is, any
// other text as the quality the converter makes of it.
std::wstring QualityShown(const std::wstring& qualityText);

// The output folder chosen in the folder dialog as the settings hold it: ending in exactly one
// backslash. Nothing when the result is longer than a reader accepts.
std::optional<std::wstring> OutputFolderSetting(const std::wstring& chosenFolder);

struct SettingWrite {
    const wchar_t* name;
    std::wstring text;
};

// What Apply writes, in writing order, or a description of the first text a reader would not
// accept (then nothing is written).
struct FileOptionsApply {
    std::vector<SettingWrite> writes;
    std::wstring problem;
};
FileOptionsApply PlanApply(const FileOptionsState& state);

}  // namespace pelmora::printui
