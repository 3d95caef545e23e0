/*
 * Keeps the picked files of one control as records in a vector, in the order shown. Add turns an
 * accepted path into a record, the row operations reorder or erase records and return the next
 * selection, and Buttons and Totals are computed from the current records on each call. Rows count
 * from 1 and vector indexes from 0, so row n is records_[n - 1].
 */
#include "activex/upload_control/file_list/upload_file_list.h"

#include <utility>

#include "activex/core/general/extensions.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

// A path without a backslash is returned whole, and one that ends with a backslash gives an empty
// name.
std::wstring DisplayNameOf(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool UploadFileList::Add(const std::wstring& path, const FileListFilter& filter, const FileSizer& sizeOf,
                         const NumberSymbols& symbols) {
    if (!HasExtension(path, filter.allowExt)) return false;
    const std::optional<int64_t> size = sizeOf(path);
    if (!size || *size < 0) return false;
    // Fractions of a KB count: 102401 / 1024 is just over 100 and is refused at a limit of 100,
    // where integer division would let it pass.
    if (static_cast<double>(*size) / 1024 > filter.allowSizeKb) return false;
    // Must follow the checks above, so that a refused file does not cost the user the current one.
    if (!filter.multiFile) records_.clear();
    if (records_.size() >= kMaxUploadFiles) return false;
    UploadFileRecord record;
    record.filePath = path;
    record.displayName = DisplayNameOf(path);
    record.ext = ToLowerText(GetExtension(path));
    record.fileBytes = *size;
    record.sizeText = FormatSizeText(*size, symbols);
    // A block size of zero or less is replaced by 51200, the default in FileListFilter.
    record.blockCount = BlockCountOf(*size, filter.blockSize > 0 ? filter.blockSize : 51200);
    records_.push_back(std::move(record));
    return true;
}

// A refusal does not stop the loop. In single-file mode each accepted path replaces the one
// before, so the last accepted one remains.
int32_t UploadFileList::AddAll(const std::vector<std::wstring>& paths, const FileListFilter& filter,
                               const FileSizer& sizeOf, const NumberSymbols& symbols) {
    int32_t refused = 0;
    for (const std::wstring& path : paths)
        if (!Add(path, filter, sizeOf, symbols)) ++refused;
    return refused;
}

int32_t UploadFileList::Remove(int32_t selected) {
    if (!IsRow(selected)) return selected;
    records_.erase(records_.begin() + (selected - 1));
    const auto left = static_cast<int32_t>(records_.size());
    if (left == 0) return 0;
    // The row that moved up into the gap becomes selected, or the new last row when the last was
    // removed.
    return selected > left ? left : selected;
}

int32_t UploadFileList::MoveUp(int32_t selected) {
    if (!IsRow(selected) || selected < 2) return selected;
    // Row 3 swaps indexes 1 and 2, and the selection follows the file to row 2.
    std::swap(records_[selected - 2], records_[selected - 1]);
    return selected - 1;
}

int32_t UploadFileList::MoveDown(int32_t selected) {
    // IsRow comes first, so a negative row is never converted to an unsigned size.
    if (!IsRow(selected) || static_cast<size_t>(selected) >= records_.size()) return selected;
    std::swap(records_[selected - 1], records_[selected]);
    return selected + 1;
}

ListButtons UploadFileList::Buttons(int32_t selected) const {
    ListButtons buttons;
    const bool any = !records_.empty();
    buttons.upload = buttons.remove = buttons.empty = any;
    buttons.up = IsRow(selected) && selected > 1;
    buttons.down = IsRow(selected) && static_cast<size_t>(selected) < records_.size();
    return buttons;
}

BlockUploadTotals UploadFileList::Totals() const {
    BlockUploadTotals totals;
    for (const UploadFileRecord& record : records_) {
        // A record that takes no part is left out of both the totals and the done counts, whatever
        // its status.
        if (!record.uploadFlag) continue;
        ++totals.totalCount;
        totals.totalBytes += record.fileBytes;
        if (record.uploadStatus == UploadStatus::Ok) {
            ++totals.doneCount;
            totals.doneBytes += record.fileBytes;
        }
    }
    return totals;
}

}  // namespace pelmora
