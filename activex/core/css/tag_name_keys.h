#pragma once
// The rule keys that MergeCss writes into tags by the text right after their "<" (its last
// step: `<` + key + `(?=\s)`), so that each "<" of the HTML is read once to find every key that
// fits there, however many keys the table holds.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "activex/core/collection/collection.h"

namespace pelmora {

class TagNameKeys {
public:
    // Every entry whose key has no "."; keys holding a "<" or ">", which no tag's text after
    // its "<" can hold before the tag ends, are left out.
    explicit TagNameKeys(const Collection& rules);

    bool empty() const { return nodes_.size() == 1; }

    // Calls `onKey(position)` with the table position of every key that `text` holds right after
    // the "<" at `open`, followed by white space, case ignored. Reads no further than the next
    // "<" or ">", nor than the longest key.
    template <typename OnKey>
    void ForEachAt(const std::wstring& text, size_t open, OnKey onKey) const {
        uint32_t node = 0;
        for (size_t at = open + 1; at < text.size(); ++at) {
            if (node != 0 && IsSpaceAt(text, at))
                for (int32_t position : nodes_[node]) onKey(position);
            node = Next(node, text[at]);
            if (node == 0) return;
        }
    }

    // The key of `position` stands right after the "<" at `open`, followed by white space.
    static bool KeyAt(const std::wstring& text, size_t open, const std::wstring& key);

private:
    static bool IsSpaceAt(const std::wstring& text, size_t at);
    // The node after `node` by the character `c`; 0 (the root, never a key's end) for none.
    uint32_t Next(uint32_t node, wchar_t c) const;

    // A tree of the keys' characters as the patterns compare them: each node the table positions
    // of the keys that end there, its edges in one map by (node, character).
    std::vector<std::vector<int32_t>> nodes_;
    std::unordered_map<uint64_t, uint32_t> edges_;
};

}  // namespace pelmora
