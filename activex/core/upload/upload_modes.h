#pragma once
// The upload modes of the producing methods: which references each finds in the body, what
// value a reference yields, and how a value becomes a local path and a rewritten reference.
#include <string>

namespace pelmora {

enum class UploadMode { None, Local, Word, Excel, WordImage, PasteFileList };

// "local", "word", "excel", "wordimage", "pastefilelist" (exactly); None for anything else.
UploadMode UploadModeFromName(const std::wstring& name);

// The pattern whose matches are the mode's references; "" for None.
const wchar_t* ReferencePattern(UploadMode mode);

// The value a matched reference stands for: the quoted path without its "file:///" or "src=".
std::wstring ReferenceValue(UploadMode mode, const std::wstring& match);

// Where the file of a value is read from, before "|" and "%20" are decoded.
std::wstring LocalPathOfValue(UploadMode mode, const std::wstring& value, const std::wstring& workFolder);

// `body` with every reference of `value` pointing at `address` instead.
std::wstring RewriteReferences(UploadMode mode, const std::wstring& body, const std::wstring& value,
                               const std::wstring& address);

// The name of a stored value for OriginalFiles: the part after its last "/" or "\".
std::wstring StoredName(const std::wstring& value);

// "|" read as ":" and "%20" as a blank; no other escape is decoded.
std::wstring DecodeLocalPath(const std::wstring& path);

// Links to an anchor inside a local document made into links to the anchor alone.
std::wstring CleanLocalAnchorLinks(const std::wstring& html);
// The pattern CleanLocalAnchorLinks replaces with "$1$2".
const wchar_t* LocalAnchorPattern();

// The reply text without its CR LF pairs (single CR or LF characters stay).
std::wstring RemoveCrLfPairs(const std::wstring& text);

}  // namespace pelmora
