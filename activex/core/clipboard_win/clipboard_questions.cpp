/*
 * Answers single questions about the clipboard, each with a Clipboard object of its own whose
 * destructor closes it. The byte and text helpers share GetClipboardFormatBytes, which finds a
 * format by name and copies its block before any decoding. ClipboardFlag combines availability
 * tests, which do not open the clipboard, with helpers that do, so it throws when another program
 * holds the clipboard.
 */
#include "activex/core/clipboard_win/clipboard_questions.h"

#include "activex/core/clipboard/format_names.h"
#include "activex/core/clipboard/html_format.h"
#include "activex/core/clipboard/utf8_text.h"
#include "activex/core/clipboard_win/clipboard.h"
#include "common/win/win_error.h"

namespace pelmora {

std::string GetClipboardFormatBytes(const std::wstring& formatName) {
    Clipboard clipboard;
    const UINT id = clipboard.FormatIdForName(nullptr, formatName);
    std::string bytes;
    // FormatIdForName closed the clipboard after listing, so it is opened again to read. A format
    // gone in between just gives "".
    clipboard.Open();
    if (id != 0 && !clipboard.GetBinaryData(id, bytes)) bytes.clear();
    return bytes;
}

std::string GetClipboardHtmlBytes() { return GetClipboardFormatBytes(kHtmlClipboardFormat); }

std::wstring GetClipboardHTML() { return HtmlClipboardBlock(GetClipboardHtmlBytes()).Text(); }

std::wstring GetClipboardFormatText(const std::wstring& formatName) {
    return Utf8ToText(GetClipboardFormatBytes(formatName));
}

bool HasClipboardFormatPrefix(const std::wstring& prefix) {
    Clipboard clipboard;
    clipboard.GetCurrentFormats();
    std::vector<std::wstring> names;
    for (const ClipboardFormat& format : clipboard.formats()) names.push_back(format.name);
    return HasFormatNamePrefix(names, prefix);
}

bool ReadClipboardFileList(std::vector<std::wstring>& files) {
    Clipboard clipboard;
    try {
        clipboard.Open();
    } catch (const WinError&) {
        return false;
    }
    return clipboard.GetFileList(files);
}

namespace {

bool BeginsWith(const std::wstring& text, const std::wstring& prefix) {
    // A text shorter than the prefix compares unequal, so "Word.Documen" does not begin with
    // "Word.Document".
    return text.compare(0, prefix.size(), prefix) == 0;
}

wchar_t SourceApplicationCode() {
    const std::wstring ownerLink = GetClipboardFormatText(L"OwnerLink");
    const std::wstring objectLink = GetClipboardFormatText(L"ObjectLink");
    const auto linkBegins = [&](const wchar_t* prefix) {
        return BeginsWith(ownerLink, prefix) || BeginsWith(objectLink, prefix);
    };
    // The links come before the format names, so a Word link decides even when a WPS format is
    // present. The prefixes stop before the version number, so Word.Document.8 and
    // Word.Document.12 both match.
    if (linkBegins(L"Word.Document")) return L'1';
    if (linkBegins(L"Excel.Sheet")) return L'2';
    if (HasClipboardFormatPrefix(L"Kingsoft WPS")) return L'3';
    if (HasClipboardFormatPrefix(L"Kingsoft ET")) return L'4';
    return L'0';
}

wchar_t Digit(bool flag) { return flag ? L'1' : L'0'; }

}  // namespace

std::wstring ClipboardFlag() {
    const bool picture = Clipboard::IsDataAvailable(CF_BITMAP) || Clipboard::IsDataAvailable(CF_ENHMETAFILE) ||
                         Clipboard::IsDataAvailable(CF_METAFILEPICT);
    const bool text = Clipboard::IsDataAvailable(CF_TEXT);
    // Registering a name that exists already gives back its number, so this serves as the lookup.
    const UINT richTextFormat = Clipboard::AddFormat(L"Rich Text Format");
    const bool richText = richTextFormat != 0 && Clipboard::IsDataAvailable(richTextFormat);
    const bool files = Clipboard::IsDataAvailable(CF_HDROP);
    // Judged by content, not presence: a block holding just a NUL counts as no HTML.
    const bool html = !GetClipboardHTML().empty();
    std::wstring flag;
    for (wchar_t field :
         {Digit(picture), Digit(text), Digit(richText), Digit(files), Digit(html), SourceApplicationCode()}) {
        if (!flag.empty()) flag += L'|';
        flag += field;
    }
    return flag;
}

}  // namespace pelmora
