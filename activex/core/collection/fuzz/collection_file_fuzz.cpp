// Any file given to LoadFromFile: either it is taken whole, and saving the collection again writes
// the same bytes and every key is found where a scan from position 1 finds it, or it is refused
// with error 321 and the collection is as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/collection/collection_file_format.h"
#include "activex/core/general/text_functions.h"

namespace {

bool KeysEqual(const std::wstring& a, const std::wstring& b, int32_t mode) {
    return mode == pelmora::Collection::kCompareExact ? a == b
                                                      : a.size() == b.size() && pelmora::EqualsIgnoringCase(a, b);
}

void CheckLoad(const std::string& bytes, int32_t mode) {
    pelmora::Collection c;
    c.Add(L"before", L"Key");
    c.SetCompare(mode);
    try {
        pelmora::DecodeCollectionFile(bytes, c);
    } catch (const pelmora::CollectionError& e) {
        if (e.number() != 321 || c.Count() != 1 || c.Item(1) != L"before" || c.KeyIndex(L"Key") != 1) std::abort();
        return;
    }
    if (c.Compare() != mode || pelmora::EncodeCollectionFile(c) != bytes) std::abort();
    for (int32_t position = 1; position <= c.Count(); ++position) {
        int32_t first = 1;
        while (!KeysEqual(c.Key(first), c.Key(position), mode)) ++first;
        if (c.KeyIndex(c.Key(position)) != first) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckLoad(bytes, pelmora::Collection::kCompareExact);
    CheckLoad(bytes, pelmora::Collection::kCompareIgnoreCase);
    return 0;
}
