#pragma once
// Shared helpers of the converter tests: temporary folders, page fixtures, recording services.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "converter/core/services.h"
#include "converter/core/settings.h"
#include "converter/image/image.h"

namespace pelmora::test {

std::wstring Wide(const std::string& s);
std::string Narrow(const std::wstring& s);

// A fresh folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path() const { return path_; }
    std::wstring Base(const std::string& name = "job") const { return Wide(path_ + "/" + name); }
    std::vector<std::string> Files() const;  // file names, sorted

private:
    std::string path_;
};

// An upright test page: distinct colour blocks of 8x8 pixels so that no two corners or rows
// look alike; palette depths get a palette of varied colours.
image::Image MakePage(int bpp, int width = 48, int height = 32);

// Writes the page image as the printer's output stage does: rows upside down, as BMP.
void WritePageImage(const std::wstring& path, const image::Image& upright, int dpi = 300);

// The bitmap file of `picture`, written bottom-up as the image writer does, or top-down (negative
// height) when asked; `sixteenBits` stores a 24-bit picture as 5-5-5 pixels.
std::vector<uint8_t> BmpBytes(const image::Image& picture, bool topDown, bool sixteenBits = false);

std::vector<uint8_t> ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes);
bool Exists(const std::wstring& path);

class MapSettings : public converter::SettingsReader {
public:
    std::map<std::wstring, std::wstring> values;
    std::wstring ReadText(const wchar_t* name) override;
    bool ReadFlag(const wchar_t* name) override;
};

class RecordingProgress : public converter::ProgressWriter {
public:
    std::vector<std::pair<std::wstring, std::wstring>> writes;
    void WriteProgressValue(const wchar_t* name, const std::wstring& text) override { writes.emplace_back(name, text); }
    std::vector<std::wstring> Flags() const;
};

class RecordingLauncher : public converter::AppLauncher {
public:
    std::vector<std::pair<std::wstring, std::wstring>> launches;
    bool starts = true;  // what Launch answers
    bool Launch(const std::wstring& app, const std::wstring& params) override {
        launches.emplace_back(app, params);
        return starts;
    }
};

}  // namespace pelmora::test
