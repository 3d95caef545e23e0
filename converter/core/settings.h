#pragma once
// Converter settings from the printer's settings key, read once per run.
#include <cstdint>
#include <string>

namespace pelmora::converter {

// The settings key as the converter reads it: a missing or unreadable value is "" or false.
class SettingsReader {
public:
    virtual ~SettingsReader() = default;
    virtual std::wstring ReadText(const wchar_t* name) = 0;
    virtual bool ReadFlag(const wchar_t* name) = 0;
};

struct ConverterSettings {
    uint16_t tiffCompression = 5;   // "tiff_format": 5 LZW, 3 CCITT G3, 4 CCITT G4, 7 JPEG
    std::wstring outputFormat;      // "file_format": "tif", "jpg", "png", "gif", "bmp" or "pdf" by its start
    int32_t jpegQuality = 0;        // "jpg_quality", as stored; see EffectiveJpegQuality
    bool joinPages = false;         // "multipage": all pages into one TIFF file
    bool startApplication = false;  // "load_extapp": `application` is started after the conversion
    std::wstring colourMode;        // "color": "1", "8", "24g", "24" by leading characters
    std::wstring application;       // "extapp": the program started after the conversion
};

ConverterSettings LoadConverterSettings(SettingsReader& reader);

uint16_t CompressionFromText(const std::wstring& tiffFormat);

// The quality handed to the JPEG writers: 90 for an empty or zero setting, else clamped to 1..100.
int EffectiveJpegQuality(int32_t stored);

}  // namespace pelmora::converter
