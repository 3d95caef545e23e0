/*
 * Makes the prompt's two owned SimSun fonts through one helper and hands out the shared stock font
 * for the hint.
 */
#include "activex/capture/prompt_win/prompt_fonts.h"

namespace pelmora {
namespace {

UniqueFont SimSun(LONG weight, BYTE charset) {
    LOGFONTW font{};
    // A negative height asks for character height, not cell height: 9 * 96 / 72 = 12.
    font.lfHeight = -12;  // 9 points at 96 dots per inch
    font.lfWeight = weight;
    font.lfCharSet = charset;
    wcscpy_s(font.lfFaceName, L"SimSun");
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

PromptFonts MakePromptFonts() {
    PromptFonts fonts;
    fonts.title = SimSun(FW_BOLD, GB2312_CHARSET);
    fonts.button = SimSun(FW_NORMAL, DEFAULT_CHARSET);
    return fonts;
}

HFONT PromptHintFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace pelmora
