#include "activex/core/collection/collection.h"

#include <algorithm>
#include <functional>

#include "activex/core/general/text_functions.h"

namespace pelmora {
namespace {

const char kDuplicateKey[] = "The key is already associated with an element of this collection";
const char kOutOfRange[] = "Subscript out of range";

}  // namespace

CollectionError::CollectionError(int32_t number, std::string source, const std::string& description)
    : std::runtime_error(description), number_(number), source_(std::move(source)) {}

bool Collection::Equal(const std::wstring& a, const std::wstring& b) const {
    if (a.size() != b.size()) return false;
    switch (compare_) {
        case kCompareExact:
            return a == b;
        case kCompareIgnoreCase:
            return EqualsIgnoringCase(a, b);
        default:
            return false;
    }
}

void Collection::CheckPosition(int32_t position, const char* source) const {
    if (position < 1 || position > Count()) throw CollectionError(9, source, kOutOfRange);
}

int32_t Collection::KeyIndex(const std::wstring& key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Equal(entries_[i].key, key)) return static_cast<int32_t>(i + 1);
    return -1;
}

int32_t Collection::ItemIndex(const std::wstring& item) const {
    if (entries_.empty()) throw CollectionError(9, "ItemIndex", kOutOfRange);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Equal(entries_[i].item, item)) return static_cast<int32_t>(i + 1);
    return -1;
}

const std::wstring& Collection::Item(int32_t position) const {
    CheckPosition(position, "item");
    return entries_[position - 1].item;
}

void Collection::SetItem(int32_t position, const std::wstring& item) {
    CheckPosition(position, "item");
    entries_[position - 1].item = item;
}

const std::wstring& Collection::Key(int32_t position) const {
    CheckPosition(position, "key");
    return entries_[position - 1].key;
}

void Collection::SetKey(int32_t position, const std::wstring& key) {
    CheckPosition(position, "key");
    // Giving an entry its own key again is no duplicate.
    const int32_t existing = KeyIndex(key);
    if (existing != -1 && existing != position) throw CollectionError(475, "Key", kDuplicateKey);
    entries_[position - 1].key = key;
}

void Collection::Add(const std::wstring& item, const std::wstring& key) {
    if (KeyExists(key)) throw CollectionError(475, "Add", kDuplicateKey);
    entries_.push_back(Entry{item, key});
}

void Collection::RemoveItem(int32_t position) {
    if (position < 1 || position > Count()) return;
    entries_.erase(entries_.begin() + (position - 1));
}

void Collection::RemoveItemEx(const std::vector<int32_t>& positions) {
    if (positions.empty()) throw CollectionError(13, "SortArray", "Type mismatch");
    std::vector<int32_t> descending(positions);
    std::sort(descending.begin(), descending.end(), std::greater<int32_t>());
    for (int32_t position : descending) {
        if (position < 1 || position > Count()) throw CollectionError(9, "RemoveItemEx", kOutOfRange);
        RemoveItem(position);
    }
}

void Collection::MoveTo(int32_t first, int32_t second) {
    CheckPosition(first, "MoveTo");
    CheckPosition(second, "MoveTo");
    if (first != second) std::swap(entries_[first - 1], entries_[second - 1]);
}

void Collection::Sort(int32_t direction) {
    auto head = [](const Entry& e) { return e.item.empty() ? std::wstring() : e.item.substr(0, 1); };
    if (direction == 1) {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Entry& a, const Entry& b) { return head(a) < head(b); });
    } else {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const Entry& a, const Entry& b) { return head(b) < head(a); });
    }
}

}  // namespace pelmora
