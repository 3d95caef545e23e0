#pragma once
// The files a user picked in one upload control, in list order, and the list's operations: add
// with the control's filters, remove, empty, move up and down. Each control owns its own list.
// Rows are 1-based as the user sees them; 0 stands for "no row selected".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/blocks/upload_file_record.h"
#include "activex/upload_control/file_info/size_text.h"

namespace pelmora {

// At most this many files: the row number of the original list was a 16-bit value.
constexpr size_t kMaxUploadFiles = 32767;

struct FileListFilter {
    std::wstring allowExt = L"jpg|gif|png";  // lower case, "|"-separated
    int32_t allowSizeKb = 100;
    bool multiFile = true;
    int64_t blockSize = 51200;
};

// The size of an existing file (not a folder), or nothing when it cannot be opened or sized.
using FileSizer = std::function<std::optional<int64_t>(const std::wstring& path)>;

struct ListButtons {
    bool upload = false, remove = false, empty = false, up = false, down = false;
};

class UploadFileList {
public:
    std::vector<UploadFileRecord>& Records() { return records_; }
    const std::vector<UploadFileRecord>& Records() const { return records_; }
    size_t Size() const { return records_.size(); }

    // Appends the file when its extension is allowed, it exists and its size in KB is within the
    // limit; in single-file mode it replaces the list (a refused file leaves the list alone).
    // False when refused.
    bool Add(const std::wstring& path, const FileListFilter& filter, const FileSizer& sizeOf,
             const NumberSymbols& symbols);
    // Adds each path in order; the number refused.
    int32_t AddAll(const std::vector<std::wstring>& paths, const FileListFilter& filter, const FileSizer& sizeOf,
                   const NumberSymbols& symbols);
    void Empty() { records_.clear(); }
    // Each returns the row to select afterwards (0 for none); with no row selected, or a row that
    // cannot move, nothing changes and the selection is returned as it was.
    int32_t Remove(int32_t selected);
    int32_t MoveUp(int32_t selected);
    int32_t MoveDown(int32_t selected);

    ListButtons Buttons(int32_t selected) const;
    // Counts and sizes of the files that take part, and of those stored ("ok").
    BlockUploadTotals Totals() const;

private:
    bool IsRow(int32_t row) const { return row >= 1 && static_cast<size_t>(row) <= records_.size(); }

    std::vector<UploadFileRecord> records_;
};

// The last "\"-separated piece of a path.
std::wstring DisplayNameOf(const std::wstring& path);

}  // namespace pelmora
