#include "activex/office/wordhtml/smart_tags.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// Smart-tag names read as the pattern reads them.
class TagReader : public FoldedText {
public:
    using FoldedText::FoldedText;

    // Length of "st", digits and a colon at `at`, or 0.
    size_t NameHeadLength(size_t at) const {
        if (!Is(at, L's') || !Is(at + 1, L't')) return 0;
        size_t i = at + 2;
        while (IsDigit(i)) ++i;
        if (i == at + 2 || !Is(i, L':')) return 0;
        return i + 1 - at;
    }

    // Length of a whole name ("st", digits, a colon and at least one word character) at `at`, or 0.
    size_t NameLength(size_t at) const {
        const size_t head = NameHeadLength(at);
        if (head == 0) return 0;
        size_t end = at + head;
        while (IsWord(end)) ++end;
        return end == at + head ? 0 : end - at;
    }
};

// Every closing tag "</name>" of the text, found by walking a name from its first character:
// the walk passes the closing names that are prefixes of it.
class ClosingTags {
public:
    void Add(const TagReader& reader, size_t nameStart, size_t nameLength, size_t tagStart) {
        uint32_t node = 0;
        for (size_t i = 0; i < nameLength; ++i) node = Child(node, reader.At(nameStart + i), true);
        positions_[node].push_back(tagStart);  // tags are added in text order
    }

    // The closing tag of the longest prefix of the name (at least `shortest` characters) that has
    // one starting at `from` or later: the position of its "<" and the prefix length, or kNone.
    std::pair<size_t, size_t> FirstOfLongestPrefix(const TagReader& reader, size_t nameStart, size_t nameLength,
                                                   size_t shortest, size_t from) const {
        prefixNodes_.clear();
        uint32_t node = 0;
        for (size_t i = 0; i < nameLength; ++i) {
            node = Child(node, reader.At(nameStart + i), false);
            if (node == kNoNode) break;
            prefixNodes_.push_back(node);
        }
        for (size_t length = prefixNodes_.size(); length >= shortest && length > 0; --length) {
            const auto found = positions_.find(prefixNodes_[length - 1]);
            if (found == positions_.end()) continue;
            const std::vector<size_t>& at = found->second;
            const auto first = std::lower_bound(at.begin(), at.end(), from);
            if (first != at.end()) return {*first, length};
        }
        return {kNone, 0};
    }

private:
    static constexpr uint32_t kNoNode = UINT32_MAX;

    uint32_t Child(uint32_t node, wchar_t c, bool create) const {
        const uint64_t key = (uint64_t{node} << 32) | static_cast<uint32_t>(c);
        const auto found = edges_.find(key);
        if (found != edges_.end()) return found->second;
        if (!create) return kNoNode;
        edges_.emplace(key, ++nodeCount_);
        return nodeCount_;
    }

    mutable std::unordered_map<uint64_t, uint32_t> edges_;
    mutable uint32_t nodeCount_ = 0;
    std::unordered_map<uint32_t, std::vector<size_t>> positions_;
    mutable std::vector<uint32_t> prefixNodes_;
};

ClosingTags FindClosingTags(const TagReader& reader, size_t size) {
    ClosingTags closing;
    for (size_t q = 0; q + 1 < size; ++q) {
        if (!reader.Is(q, L'<') || !reader.Is(q + 1, L'/')) continue;
        const size_t length = reader.NameLength(q + 2);
        if (length != 0 && reader.Is(q + 2 + length, L'>')) closing.Add(reader, q + 2, length, q);
    }
    return closing;
}

}  // namespace

std::wstring UnwrapSmartTags(std::wstring text) {
    const TagReader reader(text);
    const ClosingTags closing = FindClosingTags(reader, text.size());

    std::wstring out;
    size_t copied = 0;
    size_t nextTagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!reader.Is(p, L'<')) continue;
        const size_t nameStart = p + 1;
        const size_t nameLength = reader.NameLength(nameStart);
        if (nameLength == 0) continue;
        // The opening tag ends at the first ">" after the name whichever prefix the name backs off
        // to; names only grow further on, so the search never goes back.
        const size_t nameEnd = nameStart + nameLength;
        if (nextTagEnd != kNone && nextTagEnd < nameEnd) nextTagEnd = reader.Find(L'>', nameEnd);
        if (nextTagEnd == kNone) break;  // no opening tag can end any more
        const size_t contentStart = nextTagEnd + 1;
        const size_t headLength = reader.NameHeadLength(nameStart);
        const auto [closeAt, matchedLength] =
            closing.FirstOfLongestPrefix(reader, nameStart, nameLength, headLength + 1, contentStart + 1);
        if (closeAt == kNone) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, p - copied);
        out.append(text, contentStart, closeAt - contentStart);
        copied = closeAt + 2 + matchedLength + 1;  // "</", the name, ">"
        p = copied - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
