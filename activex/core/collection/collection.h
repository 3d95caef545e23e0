#pragma once
// A small ordered collection of (item, key) text pairs, addressed by position from 1 or found by key.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelmora {

// An automation error of the collection: `number` is the script error number
// (9 subscript out of range, 13 type mismatch, 475 duplicate key), `source` the member that raised it.
class CollectionError : public std::runtime_error {
public:
    CollectionError(int32_t number, std::string source, const std::string& description);
    int32_t number() const { return number_; }
    const std::string& source() const { return source_; }

private:
    int32_t number_;
    std::string source_;
};

class Collection {
public:
    // Comparison modes for keys and items.
    static constexpr int32_t kCompareExact = 0;       // case-sensitive text
    static constexpr int32_t kCompareIgnoreCase = 1;  // text without regard to case
    // Any other mode makes no two values equal.

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    int32_t Lower() const { return 1; }
    int32_t Compare() const { return compare_; }
    void SetCompare(int32_t mode);

    // Position of the first entry whose key equals `key`, -1 when none (also when empty).
    // Found through the key index: the same cost however many entries there are.
    int32_t KeyIndex(const std::wstring& key) const;
    bool KeyExists(const std::wstring& key) const { return KeyIndex(key) != -1; }
    // Like KeyIndex for items, but an empty collection raises error 9.
    int32_t ItemIndex(const std::wstring& item) const;
    bool ItemExists(const std::wstring& item) const { return ItemIndex(item) != -1; }

    // Error 9 for a position outside 1..Count.
    const std::wstring& Item(int32_t position) const;
    void SetItem(int32_t position, const std::wstring& item);
    const std::wstring& Key(int32_t position) const;
    // Error 475 (source "Key") when another entry already has an equal key.
    void SetKey(int32_t position, const std::wstring& key);

    // Appends the pair; error 475 (source "Add") when the key is present. A keyless entry has
    // the empty key, so a second one is refused like any duplicate.
    void Add(const std::wstring& item, const std::wstring& key = std::wstring());
    // Removes one entry; a position outside 1..Count does nothing.
    void RemoveItem(int32_t position);
    // Removes every listed position, highest first, so the others keep their meaning.
    // Error 13 (source "SortArray") for an empty list; error 9 (source "RemoveItemEx") at the
    // first invalid position, after the removals before it.
    void RemoveItemEx(const std::vector<int32_t>& positions);
    void RemoveAll();
    // Exchanges two entries; error 9 when either position is invalid.
    void MoveTo(int32_t first, int32_t second);
    // Orders the entries by the first character of their items only (stable):
    // ascending for direction 1, descending for any other direction.
    void Sort(int32_t direction);

private:
    struct Entry {
        std::wstring item;
        std::wstring key;
    };
    // Keys hashed and compared under one comparison mode, exactly as the mode compares them.
    struct KeyHash {
        int32_t mode;
        size_t operator()(const std::wstring& key) const noexcept;
    };
    struct KeyEqual {
        int32_t mode;
        bool operator()(const std::wstring& a, const std::wstring& b) const noexcept;
    };
    // The key index: each key, as the mode compares it, to the positions of the entries that hold
    // it, ascending, so the first one is what a scan from position 1 would meet first. Keys are
    // unique under the mode they were given in, but a mode changed later (or one under which no
    // keys are equal while they are added) can leave several entries with equal keys. Under a mode
    // that makes no two keys equal the index is empty.
    using KeyTable = std::unordered_map<std::wstring, std::vector<int32_t>, KeyHash, KeyEqual>;

    static bool Equal(const std::wstring& a, const std::wstring& b, int32_t mode) noexcept;
    void CheckPosition(int32_t position, const char* source) const;

    // The index of `entries` taken in the order `order` gives (positions into `entries`).
    static KeyTable BuildKeyTable(const std::vector<Entry>& entries, const std::vector<size_t>& order, int32_t mode);
    // Adds a position to its key's list; no change when it throws.
    void IndexPosition(const std::wstring& key, int32_t position);
    // Takes a position out of its key's list.
    void UnindexPosition(const std::wstring& key, int32_t position) noexcept;
    // Puts `to` in the place of `from` in the key's list, keeping it ascending.
    void RenumberPosition(const std::wstring& key, int32_t from, int32_t to) noexcept;

    std::vector<Entry> entries_;
    int32_t compare_ = kCompareExact;
    KeyTable keyIndex_{0, KeyHash{kCompareExact}, KeyEqual{kCompareExact}};
};

}  // namespace pelmora
