#pragma once
// The bytes of a saved collection, apart from the file that holds them (SaveToFile and
// LoadFromFile, activex/core/collection_win/collection_file.h, write and read them).
//
// Layout, every number little-endian:
//   count     int32    the number of entries (the last position), 0 or more
//   then for each entry, in position order, its item and then its key, each a value:
//     kind    uint16   8, text (the automation type number of a string); no other kind is known
//     length  uint32   the text's length in UTF-16 code units
//     units   uint16 x length, the text in UTF-16
// Nothing follows the last entry. The comparison mode is not saved: it stays the loading
// collection's own.
#include <string>

#include "activex/core/collection/collection.h"

namespace pelmora {

std::string EncodeCollectionFile(const Collection& collection);

// Replaces the collection's entries by the saved ones, keys as they were saved (equal ones
// included: a collection may hold them after its comparison mode changed). Bytes that are not
// such a file (cut short, a count larger than the bytes can hold, a value of an unknown kind,
// anything after the last entry) raise error 321 with source "LoadFromFile" and leave the
// collection as it was.
void DecodeCollectionFile(const std::string& bytes, Collection& collection);

}  // namespace pelmora
