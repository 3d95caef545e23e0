/*
 * Opens a file through the large-file reader, asks its size, copies out a block where one is
 * wanted and closes it again, all within one call. A HugeFileError is caught here and becomes
 * false with a text, or an empty optional. The reader is a local object, so its destructor
 * releases the handle on a path that leaves before CloseFile.
 */
#include "activex/upload_control/huge_file/huge_file_block_source.h"

#include <limits>

#include "activex/upload_control/huge_file/huge_binary_file.h"

namespace pelmora {

bool HugeFileBlockSource::ReadBlock(const std::wstring& path, int64_t position, int64_t count, std::string& bytes,
                                    int64_t& fileSize, std::wstring& error) {
    bytes.clear();
    // The reader takes 32-bit counts, so 2147483647 is the largest that survives the cast below.
    if (count < 0 || count > std::numeric_limits<int32_t>::max()) {
        error = L"Attempt to read more bytes than the size of the buffer you provided to read into";
        return false;
    }
    try {
        HugeBinaryFile reader(calls_);
        if (!reader.OpenFile(path, false, true)) {
            error = L"Error opening file.";
            return false;
        }
        // Set before the block is read, so a failed read still reports the size; a file that does
        // not open leaves it untouched.
        fileSize = reader.FileSize();
        std::vector<uint8_t> buffer(static_cast<size_t>(count));
        // An empty block reads nothing: the reader refuses a start index in an empty buffer.
        const int32_t read =
            count > 0 ? reader.GetDataFromPosition(position, buffer, 0, static_cast<int32_t>(count)) : 0;
        reader.CloseFile();
        // Drops the unread zeros at the end: 10 bytes asked at position 20 of a 25-byte file give
        // 5.
        bytes.assign(buffer.begin(), buffer.begin() + read);
        return true;
    } catch (const HugeFileError& failure) {
        error = failure.Description();
        return false;
    }
}

std::optional<int64_t> HugeFileBytes(FileCalls& calls, const std::wstring& path) {
    try {
        HugeBinaryFile reader(calls);
        if (!reader.OpenFile(path, false, true)) return std::nullopt;
        const int64_t size = reader.FileSize();
        reader.CloseFile();
        return size;
    } catch (const HugeFileError&) {
        return std::nullopt;
    }
}

}  // namespace pelmora
