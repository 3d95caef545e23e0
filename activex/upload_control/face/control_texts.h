#pragma once
// The upload control's 26 texts in its three languages: captions, column titles, row states,
// messages and the total label. Each control applies its own language; nothing is per thread.
#include <cstdint>
#include <string>

#include "activex/upload_control/blocks/upload_file_record.h"

namespace pelmora {

struct UploadControlTexts {
    const wchar_t* filterImage;
    const wchar_t* filterFlash;
    const wchar_t* filterMedia;
    const wchar_t* filterFile;
    const wchar_t* filteredMessage;
    const wchar_t* messageTitle;
    const wchar_t* statusWaiting;
    const wchar_t* statusSuccess;
    const wchar_t* statusUploading;
    const wchar_t* statusFailure;
    const wchar_t* statusCancelled;
    const wchar_t* retryMessage;
    const wchar_t* totalTemplate;
    const wchar_t* totalInitial;
    const wchar_t* sequenceTitle;
    const wchar_t* fileNameTitle;
    const wchar_t* sizeTitle;
    const wchar_t* progressTitle;
    const wchar_t* statusTitle;
    const wchar_t* browseCaption;
    const wchar_t* removeCaption;
    const wchar_t* emptyCaption;
    const wchar_t* upCaption;
    const wchar_t* downCaption;
    const wchar_t* uploadCaption;
    const wchar_t* cancelCaption;
};

// The texts of "zh-cn", "zh-tw" or "en" (compared with case); null for any other code.
const UploadControlTexts* UploadControlTextsFor(const std::wstring& language);

// The row state text of `status`.
const wchar_t* StatusTextOf(const UploadControlTexts& texts, UploadStatus status);

// The open dialog's filter caption for the file type ("image", "flash", "media", "file"); "" for
// any other type.
std::wstring FilterCaptionOf(const UploadControlTexts& texts, const std::wstring& fileType);

// `text` with every `placeholder` (such as "{count}") replaced by `value`.
std::wstring FillPlaceholder(const std::wstring& text, const std::wstring& placeholder, const std::wstring& value);

// `text` with every "{count}" replaced by `count` in decimal.
std::wstring WithCount(const std::wstring& text, int64_t count);

}  // namespace pelmora
