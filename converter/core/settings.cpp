/*
 * Reads the settings in one pass and interprets compression and quality on the way, while output
 * format, colour mode and application stay as text. The quality is loaded unbounded;
 * EffectiveJpegQuality brings it into range as a separate step.
 */
#include "converter/core/settings.h"

#include "converter/core/text_rules.h"
#include "converter/image/tiff_codec.h"

namespace pelmora::converter {

uint16_t CompressionFromText(const std::wstring& tiffFormat) {
    // Case matters here: "g4" is not recognised and gives LZW.
    if (StartsWith(tiffFormat, L"G4")) return image::kTiffCcittG4;
    if (StartsWith(tiffFormat, L"G3")) return image::kTiffCcittG3;
    if (StartsWith(tiffFormat, L"JPEG")) return image::kTiffJpeg;
    return image::kTiffLzw;  // "LZW" and anything unknown
}

int EffectiveJpegQuality(int32_t stored) {
    // A text without leading digits loads as 0, so "high" ends at 90, while "250" ends at 100.
    if (stored <= 0) return 90;
    return stored > 100 ? 100 : stored;
}

ConverterSettings LoadConverterSettings(SettingsReader& reader) {
    ConverterSettings settings;
    settings.tiffCompression = CompressionFromText(reader.ReadText(L"tiff_format"));
    settings.outputFormat = reader.ReadText(L"file_format");
    // Digits beyond 32 bits are still "very high": the writers clamp to 100.
    settings.jpegQuality = LeadingDecimal(reader.ReadText(L"jpg_quality")).value_or(INT32_MAX);
    settings.joinPages = reader.ReadFlag(L"multipage");
    settings.startApplication = reader.ReadFlag(L"load_extapp");
    settings.colourMode = reader.ReadText(L"color");
    settings.application = reader.ReadText(L"extapp");
    return settings;
}

}  // namespace pelmora::converter
