#pragma once
// The numbered errors of the large-file reader: a number, the source "HugeBinaryFile" and a
// description, to which the operating system's error code and message are appended when the
// system reported one.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace pelmora {

enum HugeFileErrorNumber : int32_t {
    kHugeFileUnknown = 45600,
    kHugeFileAlreadyOpen = 45601,
    kHugeFileOpenFailed = 45602,
    kHugeFileSeekFailed = 45603,
    kHugeFileSizeFailed = 45604,
    kHugeFileReadFailed = 45605,
    kHugeFileWriteFailed = 45606,
    kHugeFileNotOpen = 45607,
    kHugeFileReadTooLong = 45608,
    kHugeFileWriteTooLong = 45609,
    kHugeFileIndexOutOfBounds = 45610,
};

class HugeFileError : public std::runtime_error {
public:
    HugeFileError(int32_t number, std::wstring description);
    int32_t Number() const { return number_; }
    const std::wstring& Source() const { return source_; }
    const std::wstring& Description() const { return description_; }

private:
    int32_t number_;
    std::wstring source_ = L"HugeBinaryFile";
    std::wstring description_;
};

// The error `number` (a number outside 45601-45610 becomes 45600) with its description; when
// `systemCode` is not 0, followed by CR LF, "Error ", the code in decimal, CR LF and
// `systemMessage` ("Unknown Error." when that is empty).
HugeFileError MakeHugeFileError(int32_t number, uint32_t systemCode, const std::wstring& systemMessage);

}  // namespace pelmora
