#pragma once
// A collection in a file, in the layout of activex/core/collection/collection_file_format.h.
#include <string>

#include "activex/core/collection/collection.h"

namespace pelmora {

// Creates or replaces the file with the collection's entries. Throws WinError when the file
// cannot be written (a file written in part is removed).
void SaveToFile(const Collection& collection, const std::wstring& path);

// Replaces the collection's entries by the file's, keeping its comparison mode. Throws WinError
// when the file cannot be read, CollectionError 321 (source "LoadFromFile") when it is no such
// file; either way the collection stays as it was.
void LoadFromFile(Collection& collection, const std::wstring& path);

}  // namespace pelmora
