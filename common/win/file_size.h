#pragma once
// The size of a file on disk.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

// The size in bytes of the file at `path`; nothing when it does not exist, cannot be asked or is
// a folder.
std::optional<uint64_t> FileSizeOf(const std::wstring& path);

}  // namespace pelmora
