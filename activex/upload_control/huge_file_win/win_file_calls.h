#pragma once
// The large-file reader's file calls on Windows. Paths go through the wide file functions, so a
// name outside the ANSI code page opens like any other (the narrow functions would turn it into
// a different name, or none). Each open file is owned here until the reader closes it.
#include <map>

#include "activex/upload_control/huge_file/file_calls.h"
#include "common/win/owners.h"

namespace pelmora {

class WinFileCalls final : public FileCalls {
public:
    Handle Open(const std::wstring& path, bool create, bool readOnly) override;
    bool Size(Handle file, int64_t& size) override;
    bool Seek(Handle file, int64_t distance, SeekOrigin origin, int64_t& position) override;
    bool Read(Handle file, uint8_t* buffer, uint32_t count, uint32_t& read) override;
    bool Write(Handle file, const uint8_t* buffer, uint32_t count, uint32_t& written) override;
    bool SetEnd(Handle file) override;
    bool Flush(Handle file) override;
    void Close(Handle file) override;
    uint32_t LastError() override;
    std::wstring SystemMessage(uint32_t code) override;
    std::wstring StoredName(const std::wstring& path) override { return path; }
    std::string AnsiBytes(const std::wstring& text) override;
    std::wstring AnsiText(const std::string& bytes) override;

private:
    // The system handle of `file`; INVALID_HANDLE_VALUE (with the last error set) for a handle
    // that is not open here.
    HANDLE Native(Handle file) const;

    std::map<Handle, UniqueFile> open_;
};

}  // namespace pelmora
