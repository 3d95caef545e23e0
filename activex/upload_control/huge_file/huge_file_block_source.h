#pragma once
// The upload control's two uses of the large-file reader: the size of a file when it is added
// to the list, and one block of it for each request. The file is opened read-only and closed
// again each time, so it is never held open between blocks.
#include <optional>

#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/huge_file/file_calls.h"

namespace pelmora {

class HugeFileBlockSource final : public BlockFileSource {
public:
    // `calls` must outlive the source.
    explicit HugeFileBlockSource(FileCalls& calls) : calls_(calls) {}
    bool ReadBlock(const std::wstring& path, int64_t position, int64_t count, std::string& bytes, int64_t& fileSize,
                   std::wstring& error) override;

private:
    FileCalls& calls_;
};

// The size of the file `path`, or nothing when it cannot be opened or sized.
std::optional<int64_t> HugeFileBytes(FileCalls& calls, const std::wstring& path);

}  // namespace pelmora
