#pragma once
// The capture prompt's texts by the library's language code: "zh-cn" simplified Chinese, "zh-tw"
// traditional Chinese, anything else English. The English hint does not fit on one line and is
// wrapped in a fixed box instead of sizing itself.
#include <optional>
#include <string>

namespace pelmora {

// Window titles that mark a running capture system-wide (one capture at a time) and its selector.
inline constexpr wchar_t kCapturePromptTitle[] = L"Capture_Screen_Pelmora_ActiveX";
inline constexpr wchar_t kRegionSelectorTitle[] = L"Capture_Screen_Pelmora_ActiveX_Rectangle";

struct PixelBox {
    int left;
    int top;
    int width;
    int height;
};

struct PromptTexts {
    std::wstring title;
    std::wstring hint;
    std::wstring startButton;
    std::optional<PixelBox> hintBox;  // English only: the hint wraps in this box
};

PromptTexts PromptTextsFor(const std::wstring& languageCode);

}  // namespace pelmora
