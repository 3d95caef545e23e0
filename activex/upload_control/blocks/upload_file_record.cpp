/*
 * Maps a status to its fixed text and a file size to its number of blocks.
 */
#include "activex/upload_control/blocks/upload_file_record.h"

namespace pelmora {

const wchar_t* UploadStatusName(UploadStatus status) {
    switch (status) {
        case UploadStatus::Wait:
            return L"wait";
        case UploadStatus::Uploading:
            return L"uploading";
        case UploadStatus::Ok:
            return L"ok";
        case UploadStatus::ErrorUpload:
            return L"errorupload";
        case UploadStatus::Cancel:
            return L"cancel";
    }
    // Reached only by a value outside the enumerators; the caller still gets a string, not null.
    return L"";
}

int64_t BlockCountOf(int64_t fileBytes, int64_t blockSize) {
    if (fileBytes <= 0) return 1;
    // 120000 / 51200 is 2 with 17600 left over, so 3.
    return fileBytes / blockSize + (fileBytes % blockSize != 0 ? 1 : 0);
}

}  // namespace pelmora
