#pragma once
// Whether a text shows as boxes: each character drawn alone in the font, through the system's face
// substitution and font linking as a window's text is drawn, is compared with a character that no
// font has (U+0378, unassigned), which every font draws as its missing-character glyph.
#include <windows.h>

#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

namespace pelmora::test {

// The characters of `text` that `font` shows as the missing-character glyph; spaces are not
// judged (a font may draw its missing glyph empty). Every character when the drawing fails.
inline std::wstring CharactersShownAsMissing(HFONT font, const std::wstring& text) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return text;
    SelectedObject selectedFont(dc.get(), font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc.get(), &metrics)) return text;
    // Room for the widest glyph with a margin all round: its ink never leaves the canvas.
    const int side = 4 * (metrics.tmHeight + metrics.tmMaxCharWidth);
    BITMAPINFO info = TopDownBitmapInfo(side, side);
    void* bits = nullptr;
    UniqueBitmap canvas(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!canvas) return text;
    SelectedObject selectedCanvas(dc.get(), canvas.get());
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkMode(dc.get(), TRANSPARENT);
    // A step that fails leaves the canvas white, like the missing glyph of no character: the text
    // is then reported rather than passed.
    const auto drawn = [&](wchar_t character) {
        RECT all{0, 0, side, side};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ExtTextOutW(dc.get(), side / 4, side / 4, 0, nullptr, &character, 1, nullptr);
        GdiFlush();  // the pixels are read straight from the section
        const auto* first = static_cast<const uint8_t*>(bits);
        return std::vector<uint8_t>(first, first + static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
    };
    const std::vector<uint8_t> missing = drawn(L'\x0378');
    std::wstring shownAsMissing;
    for (const wchar_t character : text) {
        if (!std::iswspace(character) && drawn(character) == missing) shownAsMissing += character;
    }
    return shownAsMissing;
}

}  // namespace pelmora::test
