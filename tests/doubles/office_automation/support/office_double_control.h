#pragma once
// Steering the stand-in word processor from a test and reading what it was asked.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/wine_path.h"

namespace pelmora::testing {

class OfficeDoubleControl {
public:
    OfficeDoubleControl() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        log_ = std::wstring(temp) + L"pelmora-office-double-" + std::to_wstring(GetCurrentProcessId()) + L".log";
        DeleteFileW(log_.c_str());
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_LOG", log_.c_str());
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_REFUSE", nullptr);
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_FAIL", nullptr);
    }
    ~OfficeDoubleControl() {
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_LOG", nullptr);
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_REFUSE", nullptr);
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_FAIL", nullptr);
        DeleteFileW(log_.c_str());
    }

    // ProgIDs, comma-separated, whose creation is refused.
    void Refuse(const wchar_t* progIds) { SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_REFUSE", progIds); }

    // Every call the stand-in received, one "<ProgID> <Member> <arguments>" a line.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream file{std::filesystem::path(log_)};
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::string LogText() const {
        std::string text;
        for (const std::string& line : Log()) text += line + "\n";
        return text;
    }
    size_t Count(const std::string& line) const {
        const auto lines = Log();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Each application made was quit and released, as often as it was made.
    bool EveryApplicationQuit() const {
        for (const char* progId : {"Word.Application", "WPS.Application"}) {
            const std::string p = progId;
            const size_t made = Count(p + " Create");
            if (Count(p + " Quit") + Count(p + " Quit 0") != made || Count(p + " Released") != made) return false;
        }
        return true;
    }
    // Documents opened successfully were closed.
    bool MadeAny() const { return Count("Word.Application Create") + Count("WPS.Application Create") > 0; }

private:
    std::wstring log_;
};

// A path of the source tree as Windows sees it under Wine.
inline std::wstring SourceTreePath(const std::string& relative) {
    return WinePath(std::string(PELMORA_SOURCE_DIR) + "/" + relative);
}

}  // namespace pelmora::testing
