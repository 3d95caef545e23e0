#pragma once
// Names and tags of the files the document converters write into the work folder, and the
// page walk of a document's page pictures: the pure-text half of the converters.
#include <cstdint>
#include <optional>
#include <string>

#include "activex/core/file_list/file_list.h"

namespace pelmora {

// "gif" or "png" when the "imgtype" option is exactly that, else "jpg".
std::wstring PictureType(const std::wstring& optionText);

// ImageTag, the one image tag of imported images, comes from the file-list module.

// The web-page export of Word and of the WPS writer (the same name for both).
std::wstring WordExportFileName(const std::wstring& workFolder);

// workFolder + time stamp + page number (at least three digits, all kept past 999) + "." + type.
std::wstring PageImageFileName(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t pageNumber,
                               const std::wstring& pictureType);

// workFolder + time stamp + "." + type.
std::wstring ClipboardPictureFileName(const std::wstring& workFolder, const std::wstring& timeStamp,
                                      const std::wstring& pictureType);

// Clipboard picture formats, by their standard numbers.
constexpr uint32_t kClipboardEnhMetafile = 14;
constexpr uint32_t kClipboardBitmap = 2;
constexpr uint32_t kClipboardMetafilePict = 3;

enum class ClipboardPictureUse {
    PageCopy,      // a copied page: the metafile drawing first (14, 2, 3)
    PastedPicture  // a picture the user copied: the bitmap first (2, 14, 3)
};

// The first format of the use's order that `holds` reports present, or none.
template <typename HoldsFormat>
std::optional<uint32_t> PickClipboardPicture(ClipboardPictureUse use, HoldsFormat holds) {
    const uint32_t pageOrder[] = {kClipboardEnhMetafile, kClipboardBitmap, kClipboardMetafilePict};
    const uint32_t pasteOrder[] = {kClipboardBitmap, kClipboardEnhMetafile, kClipboardMetafilePict};
    for (uint32_t format : use == ClipboardPictureUse::PageCopy ? pageOrder : pasteOrder) {
        if (holds(format)) return format;
    }
    return std::nullopt;
}

// Walks a document page by page from the positions of Word's selection.
//   PageWalk walk(selectionStart, selectionEnd);          // after selecting the whole document
//   while (walk.HasNextPage()) {
//       browse to the next page;
//       auto page = walk.PageUntil(selection end);        // the range to copy
//       copy page.start..page.end;
//       walk.NextPageStartsAt(selection end);
//   }
// A selection that does not move forward ends the page at the document end, so the walk always
// finishes even when the application answers the same or an earlier position again.
class PageWalk {
public:
    struct Range {
        int32_t start;
        int32_t end;
        bool operator==(const Range& other) const { return start == other.start && end == other.end; }
    };

    PageWalk(int32_t documentStart, int32_t documentEnd);
    bool HasNextPage() const { return pageEnd_ < documentEnd_; }
    Range PageUntil(int32_t selectionEnd);
    void NextPageStartsAt(int32_t selectionEnd);

private:
    int32_t pageStart_;
    int32_t pageEnd_;
    int32_t documentEnd_;
};

}  // namespace pelmora
