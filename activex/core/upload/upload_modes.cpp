/*
 * Holds what differs between the upload modes as stateless text functions. The upload engine finds
 * references with a mode's pattern and cuts each match down to its value, which then serves as the
 * key: the path to read, the stored name and the later rewrite all derive from it. The value must
 * therefore stay exactly as it stands in the body, and decoding is applied only to the path.
 */
#include "activex/core/upload/upload_modes.h"

#include "activex/core/general/text_functions.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

// The match includes both quotes, and the excluded characters keep it from running past the
// closing one. The drive may be written "C:" or "C|".
const wchar_t kLocalFilePattern[] =
    LR"(\"file:///[a-zA-Z][:\|][^\*\?\"\<\>\|]+?\.(bmp|bmz|cdr|cgm|dib|emf|emz|eps|gfa|gif|ico|jfif|jpg|jpe|jpeg|pct|pcz|pict|png|rle|tif|tiff|wpg|wmz|wmf|xbm|xpm)\")";
const wchar_t kWordExportPattern[] =
    LR"(src=\"[^\*\?\"\<\>\|]*?Pelmora_Temp_Word_Doc[\._\-]files[/\\][^\*\?\"\<\>\|]+?\")";
// The folders of Excel's published sheets and of the workbook that WPS saves whole.
const wchar_t kExcelExportPattern[] =
    LR"(src=\"[^\*\?\"\<\>\|]*?(?:Pelmora_Temp_Excel_Sheet[0-9]*|Pelmora_Temp_ET)[\._\-]files[/\\][^\*\?\"\<\>\|]+?\")";
const wchar_t kAnySourcePattern[] = LR"(src=\"[^\*\?\"\<\>\|]+?\")";
// Group 1 is the attribute up to its opening quote, group 2 the fragment with the closing quote. A
// link without "#" does not match and stays whole.
const wchar_t kLocalAnchorPattern[] = LR"((href\s*?=\s*?['"])file[^'" >]+?(#[^\.'"\s>]*?['"]))";

// The lengths of both prefixes are written out as numbers in ReferenceValue and LocalPathOfValue,
// so they must change together.
const wchar_t kFilePrefix[] = L"file:///";  // 8 characters
const wchar_t kSourcePrefix[] = L"src=\"";  // 5 characters

// The search resumes behind the inserted text, so a `to` that contains `from` cannot loop. `from`
// must not be empty, since an empty string is found at every position.
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every occurrence of open + value + close replaced by `replacement`. `open` compares without
// case, the value as asked. ToLowerText keeps lengths, so positions in the lower-cased copy
// are positions in the original.
std::wstring ReplaceReference(const std::wstring& body, const std::wstring& open, const std::wstring& value,
                              const std::wstring& close, const std::wstring& replacement, bool valueIgnoresCase) {
    const std::wstring lowerBody = ToLowerText(body);
    const std::wstring lowerOpen = ToLowerText(open);
    const std::wstring wantedValue = valueIgnoresCase ? ToLowerText(value) : value;
    const std::wstring& valueSource = valueIgnoresCase ? lowerBody : body;
    const size_t length = open.size() + value.size() + close.size();
    std::wstring out;
    size_t copied = 0;
    // Once a candidate lies too close to the end to hold a whole reference, every later one does
    // too, so the loop can stop there.
    for (size_t at = lowerBody.find(lowerOpen); at != std::wstring::npos && at + length <= body.size();) {
        if (valueSource.compare(at + open.size(), value.size(), wantedValue) == 0 &&
            body.compare(at + open.size() + value.size(), close.size(), close) == 0) {
            out.append(body, copied, at - copied);
            out += replacement;
            copied = at + length;
            at = lowerBody.find(lowerOpen, copied);
        } else {
            // Only the opening matched, so the search moves on by one character and the text stays
            // uncopied until the next replacement or the end.
            at = lowerBody.find(lowerOpen, at + 1);
        }
    }
    // A replacement always moves `copied` past 0, so 0 means nothing was found.
    if (copied == 0) return body;
    out.append(body, copied, std::wstring::npos);
    return out;
}

}  // namespace

UploadMode UploadModeFromName(const std::wstring& name) {
    if (name == L"local") return UploadMode::Local;
    if (name == L"word") return UploadMode::Word;
    if (name == L"excel") return UploadMode::Excel;
    if (name == L"wordimage") return UploadMode::WordImage;
    if (name == L"pastefilelist") return UploadMode::PasteFileList;
    // An unknown name is no error: a run in mode None collects no files and finishes at once.
    return UploadMode::None;
}

const wchar_t* ReferencePattern(UploadMode mode) {
    switch (mode) {
        case UploadMode::Local:
            return kLocalFilePattern;
        case UploadMode::Word:
            return kWordExportPattern;
        case UploadMode::Excel:
            return kExcelExportPattern;
        case UploadMode::WordImage:
        case UploadMode::PasteFileList:
            return kAnySourcePattern;
        case UploadMode::None:
            break;
    }
    return L"";
}

const wchar_t* LocalAnchorPattern() { return kLocalAnchorPattern; }

std::wstring ReferenceValue(UploadMode mode, const std::wstring& match) {
    // A quote and "file:///" (9), or "src=" and a quote (5), in front; the closing quote behind.
    const size_t front = mode == UploadMode::Local ? 9 : 5;
    // Without this check the unsigned subtraction below would wrap for a match shorter than its
    // prefix and closing quote. For src="x/y.png", 13 characters, it leaves 13 - 5 - 1 = 7, the
    // value x/y.png.
    if (match.size() < front + 1) return L"";
    return match.substr(front, match.size() - front - 1);
}

std::wstring LocalPathOfValue(UploadMode mode, const std::wstring& value, const std::wstring& workFolder) {
    if (mode != UploadMode::Word && mode != UploadMode::Excel) return value;
    if (StartsWithIgnoringCase(value, kFilePrefix)) return value.substr(8);
    // Relative values start at the work folder, which already ends in a backslash: "./a/b.png"
    // under "C:\T\" becomes "C:\T\a\b.png".
    std::wstring relative = value.compare(0, 2, L"./") == 0 ? value.substr(2) : value;
    for (wchar_t& c : relative)
        if (c == L'/') c = L'\\';
    return workFolder + relative;
}

std::wstring RewriteReferences(UploadMode mode, const std::wstring& body, const std::wstring& value,
                               const std::wstring& address) {
    switch (mode) {
        case UploadMode::Local:
            // The path compares exactly; "file:///" without case, as the reference pattern found it.
            return ReplaceReference(body, std::wstring(L"\"") + kFilePrefix, value, L"\"", L"\"" + address + L"\"",
                                    false);
        case UploadMode::Word:
        case UploadMode::Excel:
        case UploadMode::WordImage:
        case UploadMode::PasteFileList:
            // The whole attribute is replaced, so "SRC=" comes out as "src=". The value compares
            // without case here, unlike in Local mode.
            return ReplaceReference(body, kSourcePrefix, value, L"\"", kSourcePrefix + address + L"\"", true);
        case UploadMode::None:
            break;
    }
    return body;
}

std::wstring StoredName(const std::wstring& value) {
    const size_t cut = value.find_last_of(L"/\\");
    // Either kind of slash counts, whichever comes last; a value without one is already the name.
    return cut == std::wstring::npos ? value : value.substr(cut + 1);
}

std::wstring DecodeLocalPath(const std::wstring& path) {
    // Just these two replacements are made, so "C|/a%20b.png" becomes "C:/a b.png" while other
    // percent escapes stay as written.
    return ReplaceAll(ReplaceAll(path, L"|", L":"), L"%20", L" ");
}

std::wstring CleanLocalAnchorLinks(const std::wstring& html) { return RegReplace(html, kLocalAnchorPattern, L"$1$2"); }

std::wstring RemoveCrLfPairs(const std::wstring& text) { return ReplaceAll(text, L"\r\n", L""); }

}  // namespace pelmora
