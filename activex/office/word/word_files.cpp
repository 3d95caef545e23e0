/*
 * Builds file names by joining text and computes page ranges, without touching a file or Word. The
 * folder is joined as given, so it must end with a backslash. In the walk, PageUntil has to run
 * before NextPageStartsAt, because it compares the selection with the current page's start.
 */
#include "activex/office/word/word_files.h"

#include "activex/core/general/option_string.h"
#include "activex/core/general/padded_number.h"

namespace pelmora {

std::wstring PictureType(const std::wstring& optionText) {
    const std::wstring type = GetOption(optionText, L"imgtype", L"", L";", L":");
    return (type == L"gif" || type == L"png") ? type : L"jpg";
}

std::wstring WordExportFileName(const std::wstring& workFolder) { return workFolder + L"Pelmora_Temp_Word_Doc.html"; }

std::wstring PageImageFileName(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t pageNumber,
                               const std::wstring& pictureType) {
    return workFolder + timeStamp + PadNumber(pageNumber, 3, 0) + L"." + pictureType;
}

std::wstring ClipboardPictureFileName(const std::wstring& workFolder, const std::wstring& timeStamp,
                                      const std::wstring& pictureType) {
    return workFolder + timeStamp + L"." + pictureType;
}

// The page end begins at the document start, so an empty document has no page at all.
PageWalk::PageWalk(int32_t documentStart, int32_t documentEnd)
    : pageStart_(documentStart), pageEnd_(documentStart), documentEnd_(documentEnd) {}

PageWalk::Range PageWalk::PageUntil(int32_t selectionEnd) {
    // With start 200 and document end 300, a selection at 200 gives {200, 300}.
    pageEnd_ = selectionEnd <= pageStart_ ? documentEnd_ : selectionEnd;
    return Range{pageStart_, pageEnd_};
}

void PageWalk::NextPageStartsAt(int32_t selectionEnd) { pageStart_ = selectionEnd; }

}  // namespace pelmora
