/*
 * Turns stored setting texts into the state of a settings page, adjusts that state as the user
 * chooses, and turns it back into texts to store. LoadFileOptions builds a FileOptionsState, the
 * Choose functions change it in place, and PlanApply reads it and returns the writes without
 * performing them. The state is the only thing these steps share, since the functions keep no data
 * of their own. An empty optional in it means that no choice is shown, and PlanApply then leaves
 * that setting out.
 */
#include "drv/printui/file_options.h"

namespace pelmora::printui {
namespace {

// With a start position of 0, rfind can match only at the beginning, so the rest of the text isn't
// searched. The match is case-sensitive: "tiff" starts with "tif", "TIF" doesn't.
bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// The parameters follow the order of ColourMode, because colourEnabled is indexed by it; a
// reordered enum needs the same change here and in every call.
void EnableColours(FileOptionsState& state, bool monochrome, bool colours256, bool grayscale, bool trueColor) {
    state.colourEnabled = {monochrome, colours256, grayscale, trueColor};
}

// Quality controls: on for JPEG output, for TIFF output only when `tiffJpeg` says so.
void UpdateQualityEnable(FileOptionsState& state, bool tiffJpeg) {
    // Reads formatEntry, so a caller must store a new format before calling. An empty entry equals
    // neither constant and ends in the last branch, with quality off.
    if (state.formatEntry == kFormatJpeg)
        state.qualityEnabled = true;
    else if (state.formatEntry == kFormatTiff)
        state.qualityEnabled = tiffJpeg;
    else
        state.qualityEnabled = false;
}

}  // namespace

int QualityPosition(const std::wstring& qualityText) {
    // Leading digits as the converter reads them; it uses its default for none or 0 and 100
    // for anything above.
    long long value = 0;
    // "85%" stops at the percent sign and gives 85; "250" passes 100 at its third digit and gives
    // 100; "", "0" and "abc" leave 0 and give 90. Returning as soon as the value passes 100 also
    // keeps a very long row of digits from overflowing.
    for (wchar_t c : qualityText) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        if (value > kQualityHighest) return kQualityHighest;
    }
    return value < kQualityLowest ? kDefaultQuality : static_cast<int>(value);
}

std::wstring QualityShown(const std::wstring& qualityText) {
    // One character that isn't a digit is enough to replace the whole text: "85%" shows as "85"
    // and "-5" as "90". An empty text has no such character and stays empty, and "250" stays "250"
    // although its position is 100.
    for (wchar_t c : qualityText)
        if (c < L'0' || c > L'9') return std::to_wstring(QualityPosition(qualityText));
    return qualityText;
}

FileOptionsState LoadFileOptions(const PrinterSettingsValues& settings) {
    FileOptionsState state;
    state.qualityText = settings.qualityText;
    state.formatEntry = kFormatTiff;
    state.tiffOptionsEnabled = true;  // as the dialog's controls start
    state.outputFolder = settings.outputFolder;
    state.application = settings.application;
    state.fileName = settings.fileName;
    state.useDocumentName = settings.useDocumentName;
    state.addJobId = settings.addJobId;
    state.startApplication = settings.startApplication;
    state.joinPages = settings.joinPages;

    // LZW stands for an empty or unrecognised text too, so a later Apply writes "LZW" in its
    // place.
    state.compression = Compression::Lzw;
    state.qualityEnabled = false;
    if (StartsWith(settings.compressionText, L"G3"))
        state.compression = Compression::Fax3;
    else if (StartsWith(settings.compressionText, L"G4"))
        state.compression = Compression::Fax4;
    else if (StartsWith(settings.compressionText, L"JPEG"))
        state.compression = Compression::Jpeg;

    const std::wstring& format = settings.formatText;
    if (StartsWith(format, L"tif")) {
        state.tiffOptionsEnabled = true;
    } else if (StartsWith(format, L"jpg") || StartsWith(format, L"png") || StartsWith(format, L"gif") ||
               StartsWith(format, L"bmp")) {
        // The last branch needs no test of its own: the enclosing condition has already limited
        // the text to these four beginnings.
        state.formatEntry = StartsWith(format, L"jpg")   ? kFormatJpeg
                            : StartsWith(format, L"png") ? kFormatPng
                            : StartsWith(format, L"gif") ? kFormatGif
                                                         : kFormatBmp;
        state.tiffOptionsEnabled = false;
    } else if (StartsWith(format, L"pdf")) {
        state.formatEntry.reset();  // the list has no entry for it; Apply then keeps the stored text
        state.tiffOptionsEnabled = true;
    }  // anything else: the list keeps "TIFF" and the TIFF options stay as the dialog made them

    // True colour is the fallback, which is why "24" has no test below: it fails the "24g" test
    // and keeps this value, as do empty and unknown texts.
    state.colour = ColourMode::TrueColor;
    if (StartsWith(settings.colourText, L"1"))
        state.colour = ColourMode::Monochrome;
    else if (StartsWith(settings.colourText, L"8"))
        state.colour = ColourMode::Colours256;
    else if (StartsWith(settings.colourText, L"24g"))
        state.colour = ColourMode::Grayscale;

    state.fileNameEnabled = !settings.useDocumentName;
    // Works from the stored texts rather than formatEntry. JPEG compression counts only together
    // with "tif", so a stored "pdf" with "JPEG" leaves quality off, while "jpg" turns it on
    // whatever the compression.
    state.qualityEnabled =
        (StartsWith(settings.compressionText, L"JPEG") && StartsWith(format, L"tif")) || StartsWith(format, L"jpg");
    return state;
}

// Each choice also resets the colour, even if the earlier one would still be allowed: with
// Grayscale selected, choosing JPEG moves it to TrueColor. This way the selected colour is always
// among the enabled ones.
void ChooseCompression(FileOptionsState& state, Compression compression) {
    state.compression = compression;
    switch (compression) {
        case Compression::Lzw:
            EnableColours(state, true, true, true, true);
            state.colour = ColourMode::TrueColor;
            UpdateQualityEnable(state, false);
            break;
        case Compression::Fax3:
        case Compression::Fax4:  // fax compression holds black and white only
            EnableColours(state, true, false, false, false);
            state.colour = ColourMode::Monochrome;
            UpdateQualityEnable(state, false);
            break;
        case Compression::Jpeg:  // JPEG holds true colour and grey levels
            EnableColours(state, false, false, true, true);
            state.colour = ColourMode::TrueColor;
            UpdateQualityEnable(state, true);
            break;
    }
}

void ChooseFormat(FileOptionsState& state, int entry) {
    // Rejects values such as -1 and also kFormatPdf, which is 5 and has no place in the list,
    // before anything in the state is touched.
    if (entry < kFormatTiff || entry > kFormatBmp) return;
    state.formatEntry = entry;
    switch (entry) {
        case kFormatTiff:
            EnableColours(state, true, true, true, true);
            state.colour = ColourMode::TrueColor;
            // Going to TIFF starts again from LZW, which is why quality goes off here. The other
            // formats leave the compression as it was, and PlanApply still writes it.
            state.compression = Compression::Lzw;
            state.qualityEnabled = false;
            state.tiffOptionsEnabled = true;
            break;
        case kFormatJpeg:
            EnableColours(state, false, false, true, true);
            state.colour = ColourMode::TrueColor;
            UpdateQualityEnable(state, true);
            state.tiffOptionsEnabled = false;
            break;
        case kFormatGif:  // a GIF holds at most 256 colours
            EnableColours(state, true, true, true, false);
            state.colour = ColourMode::Colours256;
            state.qualityEnabled = false;
            state.tiffOptionsEnabled = false;
            break;
        default:  // PNG, BMP
            EnableColours(state, true, true, true, true);
            state.colour = ColourMode::TrueColor;
            state.qualityEnabled = false;
            state.tiffOptionsEnabled = false;
            break;
    }
}

void ChooseOriginalName(FileOptionsState& state, bool checked) {
    state.useDocumentName = checked;
    state.fileNameEnabled = !checked;
}

std::optional<int> QualityAfterArrow(int position, int change) {
    // The sum is formed in long long so that a large position or change can't overflow int. A step
    // past the end is refused, not shortened: 95 with a change of 10 gives nothing, not 100.
    const long long next = static_cast<long long>(position) + change;
    if (next < kQualityLowest || next > kQualityHighest) return std::nullopt;
    return static_cast<int>(next);
}

std::optional<std::wstring> OutputFolderSetting(const std::wstring& chosenFolder) {
    // Must come before back(), which is undefined on an empty string.
    if (chosenFolder.empty()) return std::nullopt;
    std::wstring folder = chosenFolder;
    // A root folder such as C:\ already ends in its separator.
    if (folder.back() != L'\\') folder += L'\\';
    // Measured after the separator is added: 258 characters without one become 259 and pass, 259
    // without one become 260 and are refused.
    if (folder.size() > kSettingTextLimit) return std::nullopt;
    return folder;
}

FileOptionsApply PlanApply(const FileOptionsState& state) {
    FileOptionsApply plan;
    // The entries refer to the strings in the state without copying them. Their order decides
    // which problem is reported when several texts are too long.
    const struct {
        const std::wstring& text;
        const wchar_t* what;
    } texts[] = {{state.outputFolder, L"The output folder"},
                 {state.application, L"The application path"},
                 {state.fileName, L"The file name"},
                 {state.qualityText, L"The quality"}};
    // All lengths are checked before the first write is added, so a plan with a problem has an
    // empty list of writes.
    for (const auto& text : texts) {
        if (text.text.size() > kSettingTextLimit) {
            plan.problem =
                std::wstring(text.what) + L" is longer than " + std::to_wstring(kSettingTextLimit) + L" characters.";
            return plan;
        }
    }

    plan.writes.push_back({L"path", state.outputFolder});
    plan.writes.push_back({L"extapp", state.application});
    plan.writes.push_back({L"file_name", state.fileName});
    plan.writes.push_back({L"jpg_quality", state.qualityText});
    if (state.compression) {
        // Indexed by the enum's value, so the texts must stay in the order of Compression; Fax4 is
        // 2 and gives "G4".
        static constexpr const wchar_t* kTexts[] = {L"LZW", L"G3", L"G4", L"JPEG"};
        plan.writes.push_back({L"tiff_format", kTexts[static_cast<int>(*state.compression)]});
    }
    // With no entry, file_format is left out of the plan, so a stored "pdf" survives Apply until
    // the user picks a format from the list.
    if (state.formatEntry && *state.formatEntry >= kFormatTiff && *state.formatEntry <= kFormatPdf) {
        static constexpr const wchar_t* kTexts[] = {L"tif", L"jpg", L"png", L"gif", L"bmp", L"pdf"};
        plan.writes.push_back({L"file_format", kTexts[*state.formatEntry]});
    }
    if (state.colour) {
        // In ColourMode order, with "24g" before "24"; LoadFileOptions maps each of these texts
        // back to the same mode.
        static constexpr const wchar_t* kTexts[] = {L"1", L"8", L"24g", L"24"};
        plan.writes.push_back({L"color", kTexts[static_cast<int>(*state.colour)]});
    }
    const auto flag = [](bool value) { return std::wstring(value ? L"true" : L"false"); };
    plan.writes.push_back({L"multipage", flag(state.joinPages)});
    plan.writes.push_back({L"load_extapp", flag(state.startApplication)});
    plan.writes.push_back({L"originalname", flag(state.useDocumentName)});
    plan.writes.push_back({L"jobid", flag(state.addJobId)});
    return plan;
}

}  // namespace pelmora::printui
