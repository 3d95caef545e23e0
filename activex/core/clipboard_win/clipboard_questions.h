#pragma once
// One-question clipboard helpers: each opens the clipboard, answers and closes it again, so
// the clipboard is never held across a return to the page. A clipboard that another program
// holds open fails the question with kClipboardOpenFailed unless said otherwise.
#include <string>
#include <vector>

namespace pelmora {

// The raw memory block of the first format listed with exactly this name; "" when absent.
std::string GetClipboardFormatBytes(const std::wstring& formatName);

// The "HTML Format" block as bytes (its StartHTML offsets count these bytes); "" when absent.
std::string GetClipboardHtmlBytes();
// The "HTML Format" text up to its terminator; "" when absent.
std::wstring GetClipboardHTML();
// The named format's block decoded as UTF-8 (every byte of the block); "" when absent.
std::wstring GetClipboardFormatText(const std::wstring& formatName);
// True when some format's name begins with `prefix`, case ignored.
bool HasClipboardFormatPrefix(const std::wstring& prefix);

// The copied files, full paths in ascending ordinal order. False, without failing, when the
// clipboard cannot be opened or holds no file list.
bool ReadClipboardFileList(std::vector<std::wstring>& files);

// Six "|"-joined digits: picture, text, rich text, files, HTML, and the copying application
// (1 Word, 2 Excel, 3 WPS Writer/Presentation, 4 WPS Spreadsheets, 0 unknown).
std::wstring ClipboardFlag();

}  // namespace pelmora
