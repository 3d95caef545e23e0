#pragma once
// One file of the upload control's list, with what a block-upload run reads and writes of it.
// Sizes and positions are 64-bit byte counts, so a file is not bounded by memory or by 4 GB.
#include <cstdint>
#include <string>

namespace pelmora {

enum class UploadStatus { Wait, Uploading, Ok, ErrorUpload, Cancel };

// "wait", "uploading", "ok", "errorupload" or "cancel".
const wchar_t* UploadStatusName(UploadStatus status);

struct UploadFileRecord {
    std::wstring filePath;     // full local path as the dialog returned it
    std::wstring displayName;  // the last "\"-separated piece of the path
    std::wstring ext;          // after the last "." of the whole path, lower-cased; "" for none
    std::wstring sizeText;     // the size for display
    int64_t fileBytes = 0;     // size when the file was added
    bool uploadFlag = true;    // takes part in uploads; never cleared
    UploadStatus uploadStatus = UploadStatus::Wait;
    std::wstring savedName;   // the handler's last answer; "" before one and after a failure
    double progress = 0;      // share acknowledged, 0 to 1; 100 once the last block is accepted
    bool refreshFlag = true;  // the row waits for its repaint
    int64_t blockCount = 0;   // blocks of `blockSize` bytes the file travels in
};

// The number of blocks of `blockSize` (above 0) bytes that `fileBytes` travel in: the size
// divided by the block size, rounded up, and at least 1: an empty file is one empty block that
// carries the end flag, so the server stores it like any other.
int64_t BlockCountOf(int64_t fileBytes, int64_t blockSize);

}  // namespace pelmora
