/*
 * Saving encodes the whole collection before the file is touched, and loading reads the whole file
 * before decoding it, so a failed read throws while the collection is still as it was.
 */
#include "activex/core/collection_win/collection_file.h"

#include "activex/core/collection/collection_file_format.h"
#include "activex/core/general_win/file_functions.h"
#include "common/win/win_error.h"

namespace pelmora {

void SaveToFile(const Collection& collection, const std::wstring& path) {
    const std::string bytes = EncodeCollectionFile(collection);
    if (!WriteFileBytes(path, bytes.data(), bytes.size())) ThrowLastError(L"SaveToFile");
}

void LoadFromFile(Collection& collection, const std::wstring& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) ThrowLastError(L"LoadFromFile");
    DecodeCollectionFile(bytes, collection);
}

}  // namespace pelmora
