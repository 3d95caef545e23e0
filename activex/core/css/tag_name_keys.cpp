/*
 * Builds a tree of the keys' folded characters, which ForEachAt walks through Next from a tag's
 * "<"; node 0 is both the root and the answer for a missing edge.
 */
#include "activex/core/css/tag_name_keys.h"

#include "activex/core/css/tag_scan.h"

namespace pelmora {
namespace {

uint64_t Edge(uint32_t node, wchar_t c) {
    return (static_cast<uint64_t>(node) << 32) | static_cast<uint32_t>(FoldForMatching(c));
}

}  // namespace

TagNameKeys::TagNameKeys(const Collection& rules) : nodes_(1) {
    for (int32_t position = 1; position <= rules.Count(); ++position) {
        const std::wstring& key = rules.Key(position);
        if (key.empty() || key.find_first_of(L".<>") != std::wstring::npos) continue;
        uint32_t node = 0;
        for (wchar_t c : key) {
            // The next free node number is only taken when the edge is new: "td" makes nodes 1 and
            // 2, then "th" reuses 1 for its "t" and adds 3.
            const auto inserted = edges_.emplace(Edge(node, c), static_cast<uint32_t>(nodes_.size()));
            if (inserted.second) nodes_.emplace_back();
            node = inserted.first->second;
        }
        nodes_[node].push_back(position);
    }
}

bool TagNameKeys::KeyAt(const std::wstring& text, size_t open, const std::wstring& key) {
    return SameText(text, open + 1, key) && IsSpaceAt(text, open + 1 + key.size());
}

bool TagNameKeys::IsSpaceAt(const std::wstring& text, size_t at) {
    return at < text.size() && IsPatternSpace(text[at]);
}

uint32_t TagNameKeys::Next(uint32_t node, wchar_t c) const {
    const auto found = edges_.find(Edge(node, c));
    return found == edges_.end() ? 0 : found->second;
}

}  // namespace pelmora
