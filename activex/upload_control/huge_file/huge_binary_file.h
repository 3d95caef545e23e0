#pragma once
// One file addressed with 64-bit byte positions, so that files beyond 2 and 4 GB can be sized
// and read: the upload control's reader for file sizes and blocks. Every failure is thrown as a
// HugeFileError with its number; the reader then is closed, its handle released. Each read or
// write is one system call of exactly the requested size, into or out of the caller's buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "activex/upload_control/huge_file/file_calls.h"
#include "activex/upload_control/huge_file/huge_file_error.h"

namespace pelmora {

class HugeBinaryFile {
public:
    // `calls` must outlive the reader.
    explicit HugeBinaryFile(FileCalls& calls);
    // Releases a file still open, without raising.
    ~HugeBinaryFile();
    HugeBinaryFile(const HugeBinaryFile&) = delete;
    HugeBinaryFile& operator=(const HugeBinaryFile&) = delete;

    // True when the file is open. With `createIfMissing` false, a file that cannot be opened
    // gives false and the reader stays closed; with it true, that raises 45602. A reader that
    // is already open raises 45601 (and is closed by it).
    bool OpenFile(const std::wstring& path, bool createIfMissing, bool readOnly);
    void CloseFile();
    bool IsOpen() const { return handle_ != FileCalls::kInvalidHandle; }

    // The file's size now, asked anew at each call.
    int64_t FileSize();
    // Reads up to `count` bytes from `position` into `buffer` from `startIndex` on and returns
    // the bytes read; fewer at the end of the file, 0 at or past it; the rest of the buffer is
    // left as it was. A start index outside the buffer raises 45610, a count beyond its end 45608;
    // a count of 0 or less reads nothing.
    int32_t GetDataFromPosition(int64_t position, std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    // The same at the current position.
    int32_t GetData(std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    int32_t GetDataToFillBuffer(std::vector<uint8_t>& buffer);
    // Writes `count` bytes of `buffer` from `startIndex` on; 0 for a count of 0 or less. A start
    // index outside the buffer raises 45610, a count beyond its end 45609.
    int32_t PutData(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    int32_t PutDataAllOfBuffer(const std::vector<uint8_t>& buffer);
    int32_t PutDataAtPosition(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count, int64_t position);

    // Typed values, each as its memory image (little-endian): a word 2 bytes, a long word and a
    // single 4, a double, a currency (ten-thousandths in a 64-bit integer) and a date (days since
    // 30 December 1899 in a double) 8. A read sets the value to 0 first and raises 45605 when the
    // read fails or the file ends before the value does; a write raises 45606 when it fails (a
    // file opened read-only), and a short write is no error. The position moves by the bytes
    // read or written; the writes answer that count.
    void GetDataWord(int16_t& value);
    void GetDataLongWord(int32_t& value);
    void GetDataSingle(float& value);
    void GetDataDouble(double& value);
    void GetDataCurrency(int64_t& tenThousandths);
    void GetDataDate(double& days);
    // Reads 4 bytes into every element of `values`, all set to 0 first.
    void GetDataQuadWord(std::vector<int32_t>& values);
    // Reads as many bytes as `text` has characters into its ANSI form and makes the text of
    // them again; a read cut short by the end of the file keeps the rest of the old bytes and is
    // no error. An empty text raises 45608. Answers the bytes read.
    int32_t GetDataString(std::wstring& text);

    // The reads above from `position` (SeekAbsolute first).
    void GetDataWordFromPosition(int64_t position, int16_t& value);
    void GetDataLongWordFromPosition(int64_t position, int32_t& value);
    void GetDataQuadWordFromPosition(int64_t position, std::vector<int32_t>& values);
    void GetDataSingleFromPosition(int64_t position, float& value);
    void GetDataDoubleFromPosition(int64_t position, double& value);
    void GetDataCurrencyFromPosition(int64_t position, int64_t& tenThousandths);
    void GetDataDateFromPosition(int64_t position, double& days);
    int32_t GetDataStringFromPosition(int64_t position, std::wstring& text);

    int32_t PutDataWord(int16_t value);
    int32_t PutDataLongWord(int32_t value);
    int32_t PutDataSingle(float value);
    int32_t PutDataDouble(double value);
    int32_t PutDataCurrency(int64_t tenThousandths);
    int32_t PutDataDate(double days);
    // Writes the first two elements of `values` (8 bytes); fewer than two raise 45609.
    int32_t PutDataQuadWord(const std::vector<int32_t>& values);
    // Writes as many bytes of the ANSI form of `text` as it has characters; an empty text raises
    // 45609.
    int32_t PutDataString(const std::wstring& text);

    void SeekAbsolute(int64_t position);
    int64_t SeekRelative(int64_t offset);
    int64_t SeekEOF();
    int64_t SetFileSize(int64_t size);
    void Flush();

    bool AutoFlush() const;
    void SetAutoFlush(bool autoFlush);
    FileCalls::Handle FileHandle() const;
    const std::wstring& FileName() const;
    // True when the position is at or past the size the file had when it was opened.
    // (The member is not named EOF: that is a macro of the C library.)
    bool AtEnd() const;

private:
    // The error `number` with the system's last error, as it stands now.
    HugeFileError ErrorOf(int32_t number) const;
    void CheckFileOpen() const;
    // Closes the file, if open, and throws the error.
    [[noreturn]] void RaiseError(int32_t number);
    void Reset();
    // One system read or write of `count` bytes at the current position, which then moves by the
    // bytes moved: a failure raises 45605 or 45606; a write flushes when AutoFlush is on.
    uint32_t ReadBytes(uint8_t* data, uint32_t count);
    uint32_t WriteBytes(const uint8_t* data, uint32_t count);
    // The typed reads and writes: `size` bytes of a value's memory image.
    void GetImage(void* value, uint32_t size);
    int32_t PutImage(const void* value, uint32_t size);

    FileCalls& calls_;
    FileCalls::Handle handle_ = FileCalls::kInvalidHandle;
    std::wstring fileName_;
    bool autoFlush_ = false;
    int64_t sizeAtOpen_ = -1;
    int64_t position_ = -1;
};

}  // namespace pelmora
