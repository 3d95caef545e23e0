/*
 * Lets code written against FileCalls run without a disk. Open hands out a number that keys an
 * Entry with path, position and mode; reads, writes and size changes reach the bytes in `files`
 * through that path, so two handles on one path share content but not position. A failing call
 * returns false or kInvalidHandle and leaves its reason in lastError, which successful calls do
 * not clear. Tests can fill `files` beforehand and inspect it and the counters afterwards.
 */
#pragma once
// File calls over files held in memory, with a last-error code as the system keeps one, and
// switches that make the next call of a kind fail.
#include <map>
#include <string>

#include "activex/upload_control/huge_file/file_calls.h"

namespace pelmora::testing_support {

class MemoryFileCalls final : public FileCalls {
public:
    // Content stays here after Close, which drops only the handle's Entry.
    std::map<std::wstring, std::string> files;
    uint32_t lastError = 0;
    // A failed read does not reset this, so reads keep failing until the test clears it.
    bool failRead = false;  // the next reads fail with code 6
    int openHandles = 0;
    int flushes = 0;

    Handle Open(const std::wstring& path, bool create, bool readOnly) override {
        if (files.count(path) == 0) {
            if (!create) {
                lastError = 2;
                return kInvalidHandle;
            }
            // operator[] inserts an empty file; a path already present skips this branch and keeps
            // its content.
            files[path];
        }
        ++openHandles;
        open_[++next_] = Entry{path, 0, readOnly};
        return next_;
    }
    bool Size(Handle file, int64_t& size) override {
        size = static_cast<int64_t>(Content(file).size());
        return true;
    }
    bool Seek(Handle file, int64_t distance, SeekOrigin origin, int64_t& position) override {
        Entry& entry = open_.at(file);
        int64_t from = 0;
        if (origin == SeekOrigin::Current) from = entry.position;
        if (origin == SeekOrigin::End) from = static_cast<int64_t>(Content(file).size());
        // From the end of a 10-byte file, -3 gives 7, while -11 gives -1 and fails with the
        // position unchanged. Targets beyond the end are allowed.
        if (from + distance < 0) {
            lastError = 131;
            return false;
        }
        entry.position = position = from + distance;
        return true;
    }
    bool Read(Handle file, uint8_t* buffer, uint32_t count, uint32_t& read) override {
        if (failRead) {
            lastError = 6;
            return false;
        }
        Entry& entry = open_.at(file);
        const std::string& content = Content(file);
        read = 0;
        // Reaching the end is a success with a short count: asking for 8 bytes with 3 left gives
        // read = 3, and at or past the end it gives 0.
        while (read < count && entry.position < static_cast<int64_t>(content.size()))
            buffer[read++] = static_cast<uint8_t>(content[static_cast<size_t>(entry.position++)]);
        return true;
    }
    bool Write(Handle file, const uint8_t* buffer, uint32_t count, uint32_t& written) override {
        Entry& entry = open_.at(file);
        if (entry.readOnly) {  // as the system refuses a handle opened for reading only
            lastError = 5;
            written = 0;
            return false;
        }
        std::string& content = files.at(entry.path);
        // A write past the end first fills the gap with zero bytes: 3 bytes of content, position 5
        // and count 2 make 7 bytes, of which bytes 3 and 4 are zero.
        if (static_cast<int64_t>(content.size()) < entry.position + count)
            content.resize(static_cast<size_t>(entry.position + count));
        for (written = 0; written < count; ++written)
            content[static_cast<size_t>(entry.position++)] = static_cast<char>(buffer[written]);
        return true;
    }
    bool SetEnd(Handle file) override {
        // Cuts or zero-extends the content to the handle's position, so the caller seeks to the
        // wanted size first.
        files.at(open_.at(file).path).resize(static_cast<size_t>(open_.at(file).position));
        return true;
    }
    bool Flush(Handle) override {
        ++flushes;
        return true;
    }
    void Close(Handle file) override {
        open_.erase(file);
        --openHandles;
    }
    uint32_t LastError() override { return lastError; }
    std::wstring SystemMessage(uint32_t code) override {
        if (code == 5) return L"Access is denied.";
        return code == 6 ? L"The handle is invalid." : std::wstring();
    }
    std::wstring StoredName(const std::wstring& path) override { return path; }
    // Latin-1 stands for the ANSI code page: one byte a character, "?" for the others.
    std::string AnsiBytes(const std::wstring& text) override {
        std::string bytes;
        for (const wchar_t c : text) bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
        return bytes;
    }
    std::wstring AnsiText(const std::string& bytes) override {
        std::wstring text;
        for (const char c : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        return text;
    }

private:
    struct Entry {
        std::wstring path;
        int64_t position;
        bool readOnly;
    };
    const std::string& Content(Handle file) { return files.at(open_.at(file).path); }
    std::map<Handle, Entry> open_;
    Handle next_ = 100;
};

}  // namespace pelmora::testing_support
