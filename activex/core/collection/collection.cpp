/*
 * Keeps the (item, key) pairs in a vector, where an entry's position is its index plus one, and
 * beside it a hash table from each key to the positions that hold it. Key lookups read only the
 * table, item lookups scan the vector, and each change of keys or order has to bring both into
 * step. The table's hash and equality are fixed to one comparison mode, so a new mode means a new
 * table. Steps that can throw mostly run before those that cannot, so a failed change leaves
 * vector and table agreeing.
 */
#include "activex/core/collection/collection.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "activex/core/general/text_functions.h"

namespace pelmora {
namespace {

const char kDuplicateKey[] = "The key is already associated with an element of this collection";
const char kOutOfRange[] = "Subscript out of range";

// Guards each use of the key table. Under any other mode KeyEqual is false even for a key and
// itself, so a key put in the table could never be found or taken out again.
bool ComparesKeys(int32_t mode) { return mode == Collection::kCompareExact || mode == Collection::kCompareIgnoreCase; }

// 64-bit FNV-1a over the characters, then a final mix so that every bit of every character
// reaches the low bits the table's buckets are chosen by.
uint64_t MixCharacter(uint64_t hash, wchar_t c) { return (hash ^ static_cast<uint32_t>(c)) * 0x100000001B3ull; }

uint64_t FinishHash(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
}

}  // namespace

CollectionError::CollectionError(int32_t number, std::string source, const std::string& description)
    : std::runtime_error(description), number_(number), source_(std::move(source)) {}

bool Collection::Equal(const std::wstring& a, const std::wstring& b, int32_t mode) noexcept {
    if (a.size() != b.size()) return false;
    switch (mode) {
        case kCompareExact:
            return a == b;
        case kCompareIgnoreCase:
            return EqualsIgnoringCase(a, b);
        default:
            return false;
    }
}

size_t Collection::KeyHash::operator()(const std::wstring& key) const noexcept {
    uint64_t hash = 0xCBF29CE484222325ull;
    // Lowered as EqualsIgnoringCase lowers each character, so keys equal without regard to case
    // hash alike.
    if (mode == kCompareIgnoreCase)
        for (wchar_t c : key) hash = MixCharacter(hash, LowerChar(c));
    else
        for (wchar_t c : key) hash = MixCharacter(hash, c);
    // Where size_t has 32 bits the cast keeps the low half, which the final mix has already made
    // depend on the high half.
    return static_cast<size_t>(FinishHash(hash));
}

bool Collection::KeyEqual::operator()(const std::wstring& a, const std::wstring& b) const noexcept {
    return Equal(a, b, mode);
}

// Callers index with position - 1 right after this, so 0 and negative positions must stop here. In
// an empty collection every position is refused.
void Collection::CheckPosition(int32_t position, const char* source) const {
    if (position < 1 || position > Count()) throw CollectionError(9, source, kOutOfRange);
}

// Element i of `order` names the entry that stands at position i + 1: with order {2, 0, 1},
// entries[2] is recorded at position 1. As i only rises, each key's list comes out ascending
// without a sort.
Collection::KeyTable Collection::BuildKeyTable(const std::vector<Entry>& entries, const std::vector<size_t>& order,
                                               int32_t mode) {
    KeyTable table(0, KeyHash{mode}, KeyEqual{mode});
    if (!ComparesKeys(mode)) return table;
    table.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) table[entries[order[i]].key].push_back(static_cast<int32_t>(i + 1));
    return table;
}

void Collection::IndexPosition(const std::wstring& key, int32_t position) {
    const auto found = keyIndex_.find(key);
    if (found == keyIndex_.end()) {
        keyIndex_.emplace(key, std::vector<int32_t>{position});
        return;
    }
    std::vector<int32_t>& positions = found->second;
    // Inserted in order rather than appended, because SetKey can index a position lower than those
    // already listed.
    positions.insert(std::upper_bound(positions.begin(), positions.end(), position), position);
}

void Collection::UnindexPosition(const std::wstring& key, int32_t position) noexcept {
    const auto found = keyIndex_.find(key);
    if (found == keyIndex_.end()) return;
    std::vector<int32_t>& positions = found->second;
    const auto at = std::lower_bound(positions.begin(), positions.end(), position);
    if (at != positions.end() && *at == position) positions.erase(at);
    // A key with no positions left goes from the table, since KeyIndex takes front() of whatever
    // list it finds.
    if (positions.empty()) keyIndex_.erase(found);
}

// For the list {2, 5, 9}, from 2 to 7 first gives {7, 5, 9}, then the rotation gives {5, 7, 9}.
// Overwriting in place needs no memory, which lets this be noexcept.
void Collection::RenumberPosition(const std::wstring& key, int32_t from, int32_t to) noexcept {
    const auto found = keyIndex_.find(key);
    if (found == keyIndex_.end()) return;
    std::vector<int32_t>& positions = found->second;
    const auto at = std::lower_bound(positions.begin(), positions.end(), from);
    if (at == positions.end() || *at != from) return;
    *at = to;
    // Slide the changed position to its place; a step of one (RemoveItem's) needs no move.
    if (to > from)
        std::rotate(at, at + 1, std::upper_bound(at + 1, positions.end(), to));
    else
        std::rotate(std::upper_bound(positions.begin(), at, to), at, at + 1);
}

void Collection::SetCompare(int32_t mode) {
    if (mode == compare_) return;
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Built in full before the old table is replaced, so a failure keeps the old mode and index.
    // Keys that were distinct may now share a list: "A" at 1 and "a" at 2 become {1, 2} when case
    // is ignored, and KeyIndex then answers 1.
    keyIndex_ = BuildKeyTable(entries_, order, mode);
    compare_ = mode;
}

int32_t Collection::KeyIndex(const std::wstring& key) const {
    if (!ComparesKeys(compare_)) return -1;
    const auto found = keyIndex_.find(key);
    return found == keyIndex_.end() ? -1 : found->second.front();
}

// Items have no index, so this compares one by one, under the same mode as the keys.
int32_t Collection::ItemIndex(const std::wstring& item) const {
    if (entries_.empty()) throw CollectionError(9, "ItemIndex", kOutOfRange);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (Equal(entries_[i].item, item, compare_)) return static_cast<int32_t>(i + 1);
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
    // The copy is made before any change, as it may throw; the swap at the end cannot.
    std::wstring newKey(key);
    Entry& entry = entries_[position - 1];
    // A key that differs only in case under kCompareIgnoreCase stays in the list it has; only the
    // entry's own spelling changes.
    if (ComparesKeys(compare_) && !Equal(entry.key, newKey, compare_)) {
        // Indexing can throw and unindexing cannot, so this order leaves the old key still indexed
        // on failure.
        IndexPosition(newKey, position);
        UnindexPosition(entry.key, position);
    }
    entry.key.swap(newKey);
}

void Collection::Add(const std::wstring& item, const std::wstring& key) {
    // Under a mode that makes no keys equal KeyExists is always false, so repeated keys are
    // accepted.
    if (KeyExists(key)) throw CollectionError(475, "Add", kDuplicateKey);
    entries_.push_back(Entry{item, key});
    if (!ComparesKeys(compare_)) return;
    try {
        IndexPosition(key, Count());
    } catch (...) {
        // Takes the new entry back out, so that no entry is left without its index record.
        entries_.pop_back();
        throw;
    }
}

void Collection::RemoveItem(int32_t position) {
    if (position < 1 || position > Count()) return;
    // Only the entries after the removed one change position: the cost follows the storage's own
    // move of them, so removing from the end stays cheap.
    if (ComparesKeys(compare_)) {
        // The removed position leaves its list first, then later ones step down in rising order,
        // so each moves into a number already vacated. With equal keys at 2, 3 and 4, removing 2
        // gives {3, 4}, then {2, 4}, then {2, 3}.
        UnindexPosition(entries_[position - 1].key, position);
        for (int32_t later = position + 1; later <= Count(); ++later)
            RenumberPosition(entries_[later - 1].key, later, later - 1);
    }
    entries_.erase(entries_.begin() + (position - 1));
}

void Collection::RemoveItemEx(const std::vector<int32_t>& positions) {
    if (positions.empty()) throw CollectionError(13, "SortArray", "Type mismatch");
    std::vector<int32_t> descending(positions);
    std::sort(descending.begin(), descending.end(), std::greater<int32_t>());
    for (int32_t position : descending) {
        // Checked here because RemoveItem silently ignores a bad position. The highest come first,
        // so one above Count stops the call before any removal, while a 0 is met only after the
        // valid ones are gone.
        if (position < 1 || position > Count()) throw CollectionError(9, "RemoveItemEx", kOutOfRange);
        RemoveItem(position);
    }
}

void Collection::RemoveAll() {
    // Swapping with an empty vector gives up the storage too, which clear() would keep. The
    // comparison mode stays as it was.
    std::vector<Entry>().swap(entries_);
    keyIndex_.clear();
}

void Collection::MoveTo(int32_t first, int32_t second) {
    CheckPosition(first, "MoveTo");
    CheckPosition(second, "MoveTo");
    if (first == second) return;
    Entry& a = entries_[first - 1];
    Entry& b = entries_[second - 1];
    // Entries with equal keys share one list that already holds both positions, so exchanging them
    // leaves it right; renumbering there would put the same position in twice for a moment.
    if (ComparesKeys(compare_) && !Equal(a.key, b.key, compare_)) {
        RenumberPosition(a.key, first, second);
        RenumberPosition(b.key, second, first);
    }
    std::swap(a, b);
}

void Collection::Sort(int32_t direction) {
    // An empty item gives an empty head, which sorts before every character: first when ascending,
    // last when descending. Heads compare by character value, so case counts whatever the
    // comparison mode.
    auto head = [this](size_t i) {
        const std::wstring& item = entries_[i].item;
        return item.empty() ? std::wstring() : item.substr(0, 1);
    };
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (direction == 1)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return head(a) < head(b); });
    else
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return head(b) < head(a); });
    // The new order and its index are made before anything changes, so a failure leaves both as they were.
    KeyTable table = BuildKeyTable(entries_, order, compare_);
    std::vector<Entry> sorted;
    // Reserved before the first move, so no allocation can fail once entries_ has begun to be
    // emptied.
    sorted.reserve(entries_.size());
    for (size_t i : order) sorted.push_back(std::move(entries_[i]));
    entries_.swap(sorted);
    keyIndex_.swap(table);
}

}  // namespace pelmora
