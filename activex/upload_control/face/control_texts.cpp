/*
 * Holds one constant table of texts per language and picks from it. A caller first gets its table
 * from UploadControlTextsFor, then passes it to StatusTextOf or FilterCaptionOf, or runs one of
 * its templates through FillPlaceholder or WithCount. The tables are never modified, so controls
 * with different languages can use them side by side.
 */
#include "activex/upload_control/face/control_texts.h"

namespace pelmora {
namespace {

// Field order as in UploadControlTexts.
const UploadControlTexts kSimplifiedChinese = {
    L"\u56fe\u7247\u6587\u4ef6",
    L"Flash\u6587\u4ef6",
    L"\u5a92\u4f53\u6587\u4ef6",
    L"\u9644\u4ef6\u6587\u4ef6",
    L"{count}"
    L"\u4e2a\u6587\u4ef6\u88ab\u8fc7\u6ee4\uff0c\u539f\u56e0\uff1a\u6587\u4ef6\u5927\u5c0f\u8d85\u8fc7\u9650\u5236"
    L"\u6216\u6587\u4ef6\u7c7b\u578b\u4e0d\u88ab\u5141\u8bb8\uff01",
    L"\u63d0\u793a",
    L"\u7b49\u5f85\u4e0a\u4f20",
    L"\u4e0a\u4f20\u6210\u529f",
    L".\u4e0a\u4f20\u4e2d.",
    L"\u4e0a\u4f20\u5931\u8d25",
    L"..\u53d6\u6d88..",
    L"\u6709 {count} \u4e2a\u6587\u4ef6\u4e0a\u4f20\u5931\u8d25\uff01\u662f\u5426\u91cd\u8bd5\uff1f",
    L"\u603b\u8fdb\u5ea6\uff1a\u7b2c{index}\u4e2a/\u5171{count}\u4e2a {percent}%",
    L"\u603b\u8fdb\u5ea6\uff1a\u7b2c0\u4e2a/\u51710\u4e2a 0%",
    L"\u5e8f\u53f7",
    L"\u6587\u4ef6\u540d",
    L"\u6587\u4ef6\u5927\u5c0f",
    L"\u4e0a\u4f20\u8fdb\u5ea6",
    L"\u72b6\u6001",
    L"\u6d4f\u89c8...",
    L"\u79fb\u9664",
    L"\u6e05\u7a7a",
    L"\u4e0a\u79fb",
    L"\u4e0b\u79fb",
    L"\u4e0a\u4f20",
    L"\u53d6\u6d88",
};

// Values are matched to fields by position alone. As every field has the same type, a string
// added, dropped or moved in the middle shifts the ones after it without a compile error.
const UploadControlTexts kTraditionalChinese = {
    L"\u5716\u7247\u6a94\u6848",
    L"Flash\u6a94\u6848",
    L"\u5a92\u9ad4\u6a94\u6848",
    L"\u9644\u52a0\u6a94\u6848\u6a94\u6848",
    L"{count}"
    L"\u500b\u6a94\u6848\u88ab\u904e\u6ffe\uff0c\u539f\u56e0\uff1a\u6a94\u6848\u5927\u5c0f\u8d85\u904e\u9650\u5236"
    L"\u6216\u6a94\u6848\u985e\u578b\u4e0d\u88ab\u5141\u8a31\uff01",
    L"\u63d0\u793a",
    L"\u7b49\u5f85\u4e0a\u50b3",
    L"\u4e0a\u50b3\u6210\u529f",
    L".\u4e0a\u50b3\u4e2d.",
    L"\u4e0a\u50b3\u5931\u6557",
    L"..\u53d6\u6d88..",
    L"\u6709 {count} \u500b\u6a94\u6848\u4e0a\u50b3\u5931\u6557\uff01\u662f\u5426\u91cd\u8a66\uff1f",
    L"\u7e3d\u9032\u5ea6\uff1a\u7b2c{index}\u500b/\u5171{count}\u500b {percent}%",
    L"\u7e3d\u9032\u5ea6\uff1a\u7b2c0\u500b/\u51710\u500b 0%",
    L"\u5e8f\u865f",
    L"\u6a94\u540d",
    L"\u6a94\u6848\u5927\u5c0f",
    L"\u4e0a\u50b3\u9032\u5ea6",
    L"\u72c0\u614b",
    L"\u700f\u89bd...",
    L"\u79fb\u9664",
    L"\u6e05\u7a7a",
    L"\u4e0a\u79fb",
    L"\u4e0b\u79fb",
    L"\u4e0a\u50b3",
    L"\u53d6\u6d88",
};

// The names in braces are searched for literally, so a translation may move them within the
// sentence but must keep their spelling.
const UploadControlTexts kEnglish = {
    L"Image",
    L"Flash",
    L"Media",
    L"File",
    L"{count} files have been filtered: file size too large or file extension not allowed!",
    L"Notice",
    L"Waiting",
    L"Success",
    L"Uploading",
    L"Failure",
    L".Cancel.",
    L"{count} files fail! Do you want to retry?",
    L"Progress: {index}/{count} {percent}%",
    L"Progress:0/0 0%",
    L"Seq",
    L"Filename",
    L"Filesize",
    L"Progress",
    L"Status",
    L"Browse..",
    L"Remove",
    L"Empty",
    L"Up",
    L"Down",
    L"Upload",
    L"Cancel",
};

}  // namespace

// The result points to a constant that lives as long as the module, so it is never freed. Check it
// for null before use, since "EN" or "de" finds no table.
const UploadControlTexts* UploadControlTextsFor(const std::wstring& language) {
    if (language == L"zh-cn") return &kSimplifiedChinese;
    if (language == L"zh-tw") return &kTraditionalChinese;
    if (language == L"en") return &kEnglish;
    return nullptr;
}

const wchar_t* StatusTextOf(const UploadControlTexts& texts, UploadStatus status) {
    // Without a default label, a compiler can warn when a new status has no case here.
    switch (status) {
        case UploadStatus::Ok:
            return texts.statusSuccess;
        case UploadStatus::Uploading:
            return texts.statusUploading;
        case UploadStatus::ErrorUpload:
            return texts.statusFailure;
        case UploadStatus::Cancel:
            return texts.statusCancelled;
        case UploadStatus::Wait:
            return texts.statusWaiting;
    }
    // Reached only by a value outside the cases above, which then reads as waiting.
    return texts.statusWaiting;
}

// Matches one whole type name, so a combined value such as "file|media" gives "" and has to be
// split by the caller first.
std::wstring FilterCaptionOf(const UploadControlTexts& texts, const std::wstring& fileType) {
    if (fileType == L"image") return texts.filterImage;
    if (fileType == L"flash") return texts.filterFlash;
    if (fileType == L"media") return texts.filterMedia;
    if (fileType == L"file") return texts.filterFile;
    return L"";
}

std::wstring FillPlaceholder(const std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    std::wstring result = text;
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not replaced again and the loop ends. The placeholder must not be empty,
    // because an empty one matches at every position.
    for (size_t at = result.find(placeholder); at != std::wstring::npos;
         at = result.find(placeholder, at + value.size()))
        result.replace(at, placeholder.size(), value);
    return result;
}

// The number is written without grouping: 1234 in "{count} files" gives "1234 files".
std::wstring WithCount(const std::wstring& text, int64_t count) {
    return FillPlaceholder(text, L"{count}", std::to_wstring(count));
}

}  // namespace pelmora
