#pragma once
// The export of a document as a web page, shared by the Word and the WPS converter.
#include <string>

namespace pelmora {

struct WebPageExport {
    const wchar_t* progId;  // "Word.Application" or "WPS.Application"
    bool setWebOptions;     // Word takes the document's web options first; WPS has none to set
};

// Word2HTML of either converter. An earlier export and its companion folder are deleted first,
// so a failed export is reported ("SaveAs:") and never answered with an old file.
bool ExportWebPage(const WebPageExport& how, const std::wstring& file, std::wstring& html);

// The companion folders that the applications give the export's pictures, for clean-up.
void DeleteEarlierExport(const std::wstring& exportFile);

}  // namespace pelmora
