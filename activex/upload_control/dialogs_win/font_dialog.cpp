/*
 * Runs the system's font dialog for the screen or a printer and translates between the caller's
 * font description and the LOGFONTW the dialog edits. The device context is settled first, because
 * the font's height in pixels, the flags and the dialog's record all depend on it. After a choice
 * the description is built from the edited LOGFONTW and the point size the dialog reports.
 */
#include "activex/upload_control/dialogs_win/font_dialog.h"

#include <commdlg.h>
#include <winspool.h>

#include <climits>
#include <string>
#include <vector>

#include "common/win/owners.h"

namespace pelmora {
namespace {

// A device context of the default printer; none when there is no default printer.
UniquePrinterDc DefaultPrinterDc() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);  // fails by design, answering the size
    if (size == 0) return UniquePrinterDc();
    std::vector<wchar_t> name(size);
    if (!GetDefaultPrinterW(name.data(), &size)) return UniquePrinterDc();
    return UniquePrinterDc(CreateDCW(L"WINSPOOL", name.data(), nullptr, nullptr));
}

// Sizes are tenths of a point and an inch has 72 points, hence 720: 120 tenths at 96 dots per inch
// give 120 * 96 / 720 = 16. The minus sign asks for the character height, not the cell height.
LOGFONTW LogFontOf(const FontDescription& font, HDC dc) {
    LOGFONTW logFont = {};
    // The dialog reads the size back from the height in the device's pixels. A device context
    // that could not be had answers 0 dots per inch, and the height 0 is the system's default.
    logFont.lfHeight = -MulDiv(font.pointTenths, GetDeviceCaps(dc, LOGPIXELSY), 720);
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfStrikeOut = font.strikethrough;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // copy() writes no terminator: a longer name is cut at LF_FACESIZE - 1 characters, and the
    // zeroed structure supplies the NUL.
    font.name.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return logFont;
}

// The size comes from the dialog in tenths, not from lfHeight, whose rounding to pixels would lose
// precision.
FontDescription DescriptionOf(const LOGFONTW& logFont, INT pointTenths) {
    FontDescription font;
    font.name = logFont.lfFaceName;
    font.pointTenths = pointTenths;
    font.weight = logFont.lfWeight;
    font.italic = logFont.lfItalic != 0;
    font.underline = logFont.lfUnderline != 0;
    font.strikethrough = logFont.lfStrikeOut != 0;
    return font;
}

}  // namespace

DWORD FontDialogFlags(const FontDialogRequest& request, bool hasPrinterDc) {
    // These flags would make the dialog use hook and template members that the record leaves
    // empty.
    DWORD flags = request.flags & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE);
    flags |= CF_INITTOLOGFONTSTRUCT;
    // Without a printer context CF_PRINTERFONTS must go, even when the caller asked for it, as the
    // dialog would have no printer to list fonts for.
    flags = hasPrinterDc ? flags | CF_PRINTERFONTS : (flags & ~CF_PRINTERFONTS) | CF_SCREENFONTS;
    if (request.color) flags |= CF_EFFECTS;
    if (request.minimumPoints != 0 || request.maximumPoints != 0) flags |= CF_LIMITSIZE;
    return flags;
}

std::optional<FontDialogChoice> ShowFontDialog(const FontDialogRequest& request, DialogCallResult* lastCall) {
    // Declared out here so that the context lasts until the dialog has closed; a context from the
    // request stays the caller's.
    UniquePrinterDc defaultPrinter;
    HDC printerDc = request.printerDc;
    if (!printerDc && (request.flags & CF_PRINTERFONTS)) {
        defaultPrinter = DefaultPrinterDc();
        printerDc = defaultPrinter.get();
    }
    const WindowDc screen(nullptr);
    LOGFONTW logFont = LogFontOf(request.font, printerDc ? printerDc : screen.get());

    CHOOSEFONTW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.hDC = printerDc;
    dialog.lpLogFont = &logFont;
    dialog.Flags = FontDialogFlags(request, printerDc != nullptr);
    dialog.rgbColors = request.color.value_or(0);
    dialog.nSizeMin = request.minimumPoints;
    // With a minimum alone CF_LIMITSIZE is on as well, and a maximum of 0 would lie below that
    // minimum.
    dialog.nSizeMax = request.maximumPoints != 0 ? request.maximumPoints : INT_MAX;
    if (!DialogCallChose(ChooseFontW(&dialog), lastCall)) return std::nullopt;
    return FontDialogChoice{DescriptionOf(logFont, dialog.iPointSize), dialog.rgbColors, dialog.Flags};
}

}  // namespace pelmora
