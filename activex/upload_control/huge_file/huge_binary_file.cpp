/*
 * Reads, writes and positions one file through FileCalls, with 64-bit offsets and numbered errors
 * thrown as HugeFileError. An open must succeed before the other operations, which otherwise throw
 * the not-open error. Failures on an open file go through RaiseError, which closes it, so after
 * such an error the object is back in its closed state and can open a file again. position_
 * follows the system's file pointer: seeks set it, and reads and writes advance it.
 */
#include "activex/upload_control/huge_file/huge_binary_file.h"

namespace pelmora {

// Keeps a reference, so the FileCalls object must outlive this one; the destructor may still call
// it.
HugeBinaryFile::HugeBinaryFile(FileCalls& calls) : calls_(calls) {}

HugeBinaryFile::~HugeBinaryFile() {
    if (IsOpen()) calls_.Close(handle_);
}

// Only forgets the file and does not close it, so callers close the handle first.
void HugeBinaryFile::Reset() {
    handle_ = FileCalls::kInvalidHandle;
    fileName_.clear();
    autoFlush_ = false;
    sizeAtOpen_ = -1;
    position_ = -1;
}

// The last error is read before anything else, since a further call could replace it. Code 0 gives
// an empty message.
HugeFileError HugeBinaryFile::ErrorOf(int32_t number) const {
    const uint32_t code = calls_.LastError();
    return MakeHugeFileError(number, code, code != 0 ? calls_.SystemMessage(code) : std::wstring());
}

void HugeBinaryFile::RaiseError(int32_t number) {
    // The error first: closing the file may change the system's last error.
    HugeFileError error = ErrorOf(number);
    if (IsOpen()) {
        calls_.Close(handle_);
        Reset();
    }
    throw error;
}

void HugeBinaryFile::CheckFileOpen() const {
    // Nothing to close when nothing is open.
    if (!IsOpen()) throw ErrorOf(kHugeFileNotOpen);
}

bool HugeBinaryFile::OpenFile(const std::wstring& path, bool createIfMissing, bool readOnly) {
    // Opening over an open file is an error that also closes the file that was open.
    if (IsOpen()) RaiseError(kHugeFileAlreadyOpen);
    handle_ = calls_.Open(path, createIfMissing, readOnly);
    if (!IsOpen()) {
        // A missing file is an ordinary answer when only an existing one was asked for; when
        // creation was allowed, failure throws.
        if (createIfMissing) RaiseError(kHugeFileOpenFailed);
        return false;
    }
    fileName_ = calls_.StoredName(path);
    autoFlush_ = false;
    // FileSize and SeekAbsolute need the handle already stored. If either fails, the new file is
    // closed again before the error leaves.
    sizeAtOpen_ = FileSize();
    SeekAbsolute(0);
    return true;
}

void HugeBinaryFile::CloseFile() {
    CheckFileOpen();
    calls_.Close(handle_);
    Reset();
}

int64_t HugeBinaryFile::FileSize() {
    CheckFileOpen();
    int64_t size = 0;
    if (!calls_.Size(handle_, size)) RaiseError(kHugeFileSizeFailed);
    return size;
}

void HugeBinaryFile::SeekAbsolute(int64_t position) {
    CheckFileOpen();
    int64_t reached = 0;
    if (!calls_.Seek(handle_, position, SeekOrigin::Begin, reached)) RaiseError(kHugeFileSeekFailed);
    position_ = reached;
    // A seek that the system accepts but that lands elsewhere also counts as failed.
    if (reached != position) RaiseError(kHugeFileSeekFailed);
}

int64_t HugeBinaryFile::SeekRelative(int64_t offset) {
    CheckFileOpen();
    int64_t reached = 0;
    if (!calls_.Seek(handle_, offset, SeekOrigin::Current, reached)) RaiseError(kHugeFileSeekFailed);
    position_ = reached;
    return reached;
}

int64_t HugeBinaryFile::SeekEOF() {
    CheckFileOpen();
    int64_t reached = 0;
    if (!calls_.Seek(handle_, 0, SeekOrigin::End, reached)) RaiseError(kHugeFileSeekFailed);
    position_ = reached;
    // The end reached by seeking must agree with the size the system reports.
    if (reached != FileSize()) RaiseError(kHugeFileSeekFailed);
    return reached;
}

// For size 100 the pointer moves to 100, the file is cut or extended there, and a seek to the end
// must again give 100. The position is left at the new end.
int64_t HugeBinaryFile::SetFileSize(int64_t size) {
    CheckFileOpen();
    SeekAbsolute(size);
    const int64_t afterSeek = position_;
    // SetEnd takes no size: the file ends where the pointer stands, so the seek has to come first.
    if (!calls_.SetEnd(handle_)) RaiseError(kHugeFileSeekFailed);
    const int64_t end = SeekEOF();
    if (afterSeek != size || end != size) RaiseError(kHugeFileSeekFailed);
    return end;
}

// The seek comes before the checks of the buffer range, so a bad index is reported only after the
// pointer has moved, and the file is then closed.
int32_t HugeBinaryFile::GetDataFromPosition(int64_t position, std::vector<uint8_t>& buffer, int32_t startIndex,
                                            int32_t count) {
    SeekAbsolute(position);
    return GetData(buffer, startIndex, count);
}

int32_t HugeBinaryFile::GetData(std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count) {
    CheckFileOpen();
    const auto size = static_cast<int64_t>(buffer.size());
    if (startIndex < 0 || startIndex >= size) RaiseError(kHugeFileIndexOutOfBounds);
    // With a buffer of 10 and a start of 4, a count of 6 fits and 7 raises an error. Subtracting
    // in 64 bits avoids the overflow that start plus count could cause.
    if (size - startIndex < count) RaiseError(kHugeFileReadTooLong);
    // A negative count passes the checks above; it never reaches the system.
    if (count <= 0) return 0;
    return static_cast<int32_t>(ReadBytes(buffer.data() + startIndex, static_cast<uint32_t>(count)));
}

// Near the end of the file fewer bytes than asked for may arrive, and at the end none; that is a
// success, so callers must use the returned count.
uint32_t HugeBinaryFile::ReadBytes(uint8_t* data, uint32_t count) {
    uint32_t read = 0;
    if (!calls_.Read(handle_, data, count, read)) RaiseError(kHugeFileReadFailed);
    position_ += read;
    return read;
}

// The position advances by the bytes actually written, which is also the result.
uint32_t HugeBinaryFile::WriteBytes(const uint8_t* data, uint32_t count) {
    uint32_t written = 0;
    if (!calls_.Write(handle_, data, count, written)) RaiseError(kHugeFileWriteFailed);
    if (autoFlush_) Flush();
    position_ += written;
    return written;
}

// An empty buffer raises the index error, because start 0 is not below size 0.
int32_t HugeBinaryFile::GetDataToFillBuffer(std::vector<uint8_t>& buffer) {
    return GetData(buffer, 0, static_cast<int32_t>(buffer.size()));
}

int32_t HugeBinaryFile::PutData(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count) {
    CheckFileOpen();
    // Tested before the index, unlike in GetData, so writing an empty buffer returns 0 instead of
    // raising an error.
    if (count <= 0) return 0;
    const auto size = static_cast<int64_t>(buffer.size());
    if (startIndex < 0 || startIndex >= size) RaiseError(kHugeFileIndexOutOfBounds);
    if (size - startIndex < count) RaiseError(kHugeFileWriteTooLong);
    return static_cast<int32_t>(WriteBytes(buffer.data() + startIndex, static_cast<uint32_t>(count)));
}

int32_t HugeBinaryFile::PutDataAllOfBuffer(const std::vector<uint8_t>& buffer) {
    return PutData(buffer, 0, static_cast<int32_t>(buffer.size()));
}

int32_t HugeBinaryFile::PutDataAtPosition(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count,
                                          int64_t position) {
    SeekAbsolute(position);
    return PutData(buffer, startIndex, count);
}

void HugeBinaryFile::Flush() {
    CheckFileOpen();
    // A failed flush has no number of its own; the next write or close reports the trouble.
    calls_.Flush(handle_);
}

bool HugeBinaryFile::AutoFlush() const {
    CheckFileOpen();
    return autoFlush_;
}

// Applies to the open file only: opening and closing both turn it off again.
void HugeBinaryFile::SetAutoFlush(bool autoFlush) {
    CheckFileOpen();
    autoFlush_ = autoFlush;
}

// The object keeps ownership, and the handle stops being valid when the file is closed, including
// by an error.
FileCalls::Handle HugeBinaryFile::FileHandle() const {
    CheckFileOpen();
    return handle_;
}

// The reference points at the member that closing clears, so copy the name if it is needed
// afterwards.
const std::wstring& HugeBinaryFile::FileName() const {
    CheckFileOpen();
    return fileName_;
}

bool HugeBinaryFile::AtEnd() const {
    CheckFileOpen();
    return position_ >= sizeAtOpen_;
}

}  // namespace pelmora
