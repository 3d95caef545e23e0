#pragma once
// The operating system's file calls that the large-file reader makes, one call each, so that
// the reader's rules (states, bounds, numbered errors) are portable. Windows implements them
// with the narrow-character file functions; tests with files in memory.
#include <cstdint>
#include <string>

namespace pelmora {

enum class SeekOrigin { Begin, Current, End };

class FileCalls {
public:
    using Handle = intptr_t;
    static constexpr Handle kInvalidHandle = -1;

    virtual ~FileCalls() = default;
    // Read only: others may read but not write or delete; otherwise read and write, others may
    // read and write. `create`: open the file or make it; otherwise only an existing file.
    virtual Handle Open(const std::wstring& path, bool create, bool readOnly) = 0;
    virtual bool Size(Handle file, int64_t& size) = 0;
    virtual bool Seek(Handle file, int64_t distance, SeekOrigin origin, int64_t& position) = 0;
    virtual bool Read(Handle file, uint8_t* buffer, uint32_t count, uint32_t& read) = 0;
    virtual bool Write(Handle file, const uint8_t* buffer, uint32_t count, uint32_t& written) = 0;
    virtual bool SetEnd(Handle file) = 0;
    virtual bool Flush(Handle file) = 0;
    virtual void Close(Handle file) = 0;
    // The calling thread's last error code, and the system's message for a code ("" for none).
    virtual uint32_t LastError() = 0;
    virtual std::wstring SystemMessage(uint32_t code) = 0;
    // The path as the system will see it (through the ANSI code page on Windows).
    virtual std::wstring StoredName(const std::wstring& path) = 0;
    // Text as the bytes of the system's ANSI code page, and such bytes as text: the form in which
    // the reader's text members keep text in a file.
    virtual std::string AnsiBytes(const std::wstring& text) = 0;
    virtual std::wstring AnsiText(const std::string& bytes) = 0;
};

}  // namespace pelmora
