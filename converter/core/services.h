#pragma once
// What the converter needs from its platform, besides files: progress values and a program start.
#include <string>

namespace pelmora::converter {

class ProgressWriter {
public:
    virtual ~ProgressWriter() = default;
    // Stores one progress value (r_filecount, r_pagecount, progressflag); a failure is lost.
    virtual void WriteProgressValue(const wchar_t* name, const std::wstring& text) = 0;
};

class AppLauncher {
public:
    virtual ~AppLauncher() = default;
    // Starts `application` (the file to run, never parsed as a command) with `parameters`; false
    // when it could not be started.
    virtual bool Launch(const std::wstring& application, const std::wstring& parameters) = 0;
};

}  // namespace pelmora::converter
