/*
 * Turns a document's manifest and the process environment into the double's behaviour, and appends
 * each reported call to a log file. The manifest is parsed into a value that its caller keeps,
 * while the environment is asked again on every query. Failures from both sources go through the
 * same parser into one map keyed by lower-case member name, so lookups ignore case.
 */
#include "tests/doubles/office_automation/double_config.h"

#include <windows.h>

#include <fstream>
#include <sstream>

#include "common/win/environment.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"

namespace office_double {

namespace {

std::wstring Trim(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    // Blank text has no first character to keep; without this return, substr would be given npos
    // and throw.
    if (first == std::wstring::npos) return L"";
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Parts are trimmed and empty ones dropped, so "a.png, ,b.gif" gives two names.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::wstringstream stream(text);
    std::wstring part;
    while (std::getline(stream, part, separator)) {
        part = Trim(part);
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

void AddFailure(std::map<std::wstring, std::wstring>& failures, const std::wstring& pair) {
    // Only the first colon separates, so "SaveAs:Error: full" keeps "Error: full" as its
    // description. A pair without a colon is ignored.
    const size_t colon = pair.find(L':');
    if (colon == std::wstring::npos) return;
    failures[Lower(Trim(pair.substr(0, colon)))] = Trim(pair.substr(colon + 1));
}

}  // namespace

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
    return text;
}

Manifest ReadManifest(const std::wstring& document) {
    Manifest manifest;
    const size_t slash = document.find_last_of(L"\\/");
    // The slash stays on, so a file name can be appended directly.
    manifest.folder = slash == std::wstring::npos ? L"" : document.substr(0, slash + 1);
    const pelmora::UniqueFile file(CreateFileW((document + L".manifest").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    // Without a manifest the document still gets its folder and the defaults, such as one page.
    if (!file) return manifest;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // A read that fails ends the manifest where it got to.
    while (ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
    // The bytes are converted only once all are read, as a UTF-8 character may straddle two
    // buffers.
    std::wstringstream lines(pelmora::Utf8ToWide(bytes));
    std::wstring line;
    while (std::getline(lines, line)) {
        // Trimming also removes the carriage return that getline leaves on a CRLF line.
        line = Trim(line);
        if (line.empty() || line[0] == L'#') continue;
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos) continue;
        const std::wstring key = Lower(Trim(line.substr(0, equals)));
        const std::wstring value = Trim(line.substr(equals + 1));
        manifest.values[key] = value;
        if (key == L"html")
            manifest.html = value;
        else if (key == L"files")
            manifest.files = Split(value, L',');
        else if (key == L"folder")
            manifest.companionSuffix = value;
        else if (key == L"pages")
            manifest.pages = _wtoi(value.c_str());
        else if (key == L"blankpages") {
            // "2" or a range "1-998"
            for (const std::wstring& pages : Split(value, L',')) {
                // For "5-7" the first _wtoi stops at the dash and gives 5, the second starts after
                // it and gives 7, so pages 5, 6 and 7 are added. A range that runs backwards adds
                // nothing.
                const size_t dash = pages.find(L'-');
                const int first = _wtoi(pages.c_str());
                const int last = dash == std::wstring::npos ? first : _wtoi(pages.c_str() + dash + 1);
                for (int page = first; page <= last; ++page) manifest.blankPages.insert(page);
            }
        } else if (key == L"fail")
            AddFailure(manifest.failures, value);
    }
    return manifest;
}

std::wstring FailureFor(const Manifest* manifest, const std::wstring& member) {
    std::map<std::wstring, std::wstring> failures;
    for (const std::wstring& pair : Split(pelmora::EnvironmentText(L"PELMORA_OFFICE_DOUBLE_FAIL"), L';'))
        AddFailure(failures, pair);
    if (manifest) {
        // The manifest is applied last and wins over the environment. Since "" means no failure, a
        // manifest line "fail=SaveAs:" lifts a SaveAs failure set for every document.
        for (const auto& entry : manifest->failures) failures[entry.first] = entry.second;
    }
    auto found = failures.find(Lower(member));
    return found == failures.end() ? L"" : found->second;
}

bool CreationRefused(const std::wstring& progId) {
    for (const std::wstring& refused : Split(pelmora::EnvironmentText(L"PELMORA_OFFICE_DOUBLE_REFUSE"), L',')) {
        if (Lower(refused) == Lower(progId)) return true;
    }
    return false;
}

void Log(const std::wstring& progId, const std::wstring& line) {
    const std::wstring path = pelmora::EnvironmentText(L"PELMORA_OFFICE_DOUBLE_LOG");
    if (path.empty()) return;
    const std::string bytes = pelmora::WideToUtf8(progId + L" " + line + L"\r\n");
    // Append access puts each line at the end of the file, and sharing lets a test read it while
    // the double still runs. The file is closed again after every line.
    const pelmora::UniqueFile file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                               nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!file) return;
    DWORD written = 0;
    // A line that cannot be written is missing from the log, which the test reading it then sees.
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace office_double
