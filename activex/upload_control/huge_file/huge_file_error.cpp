/*
 * Turns an error number and an optional system code into a HugeFileError with a readable text.
 * MakeHugeFileError looks up the fixed sentence, replaces a number that has none and appends the
 * system's part. The constructor keeps the wide text and gives std::runtime_error a narrowed copy
 * for what().
 */
#include "activex/upload_control/huge_file/huge_file_error.h"

namespace pelmora {
namespace {

const wchar_t* DescriptionOf(int32_t number) {
    switch (number) {
        case kHugeFileAlreadyOpen:
            return L"File already open.";
        case kHugeFileOpenFailed:
            return L"Error opening file.";
        case kHugeFileSeekFailed:
            return L"Seek Error.";
        case kHugeFileSizeFailed:
            return L"GetFileSize Error.";
        case kHugeFileReadFailed:
            return L"Read failure.";
        case kHugeFileWriteFailed:
            return L"Write failure.";
        case kHugeFileNotOpen:
            return L"File must be open for this operation.";
        case kHugeFileReadTooLong:
            return L"Attempt to read more bytes than the size of the buffer you provided to read into";
        case kHugeFileWriteTooLong:
            return L"Attempt to write more bytes than the size of the buffer you provided to write from";
        case kHugeFileIndexOutOfBounds:
            return L"Attempt to read or write with a buffer-Index out of bounds";
        default:
            return nullptr;
    }
}

// Each unit outside ASCII becomes one '?', so what() can lose letters that Description() keeps.
std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

}  // namespace

// The base class is initialised first and description_ last, so Narrow reads the text before the
// move empties it.
HugeFileError::HugeFileError(int32_t number, std::wstring description)
    : std::runtime_error(Narrow(description)), number_(number), description_(std::move(description)) {}

HugeFileError MakeHugeFileError(int32_t number, uint32_t systemCode, const std::wstring& systemMessage) {
    const wchar_t* description = DescriptionOf(number);
    // Number and text change together so that they agree: 7 becomes 45600 with "Unknown error.",
    // and 45600 itself takes this path too.
    if (description == nullptr) {
        number = kHugeFileUnknown;
        description = L"Unknown error.";
    }
    std::wstring text = description;
    if (systemCode != 0) {
        text += L"\r\nError " + std::to_wstring(systemCode) + L"\r\n";
        text += systemMessage.empty() ? std::wstring(L"Unknown Error.") : systemMessage;
    }
    return HugeFileError(number, text);
}

}  // namespace pelmora
