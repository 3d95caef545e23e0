#pragma once
// The named values a host keeps for one control between sessions (its persisted property set).
// Names are matched without regard to case; values keep the order in which they were written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelmora {

// A font as the host stores it. The size is in ten-thousandths of a point (8.25 pt = 82500), so
// it is exact and needs no floating-point text.
struct StoredFont {
    std::wstring name = L"Verdana";
    int64_t size = 82500;
    int32_t weight = 400;
    int32_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const StoredFont& a, const StoredFont& b) {
        return a.name == b.name && a.size == b.size && a.weight == b.weight && a.charset == b.charset &&
               a.italic == b.italic && a.underline == b.underline && a.strikethrough == b.strikethrough;
    }
};

// A picture as the host keeps it: the handle of an icon or of a bitmap (0: none). The set does not
// own them; whoever stored the picture keeps it alive while a control shows it.
struct StoredPicture {
    uintptr_t icon = 0;
    uintptr_t bitmap = 0;
    bool Empty() const { return icon == 0 && bitmap == 0; }
    friend bool operator==(const StoredPicture& a, const StoredPicture& b) {
        return a.icon == b.icon && a.bitmap == b.bitmap;
    }
};

// A stored value: a 32-bit integer (colours are stored as their 32-bit pattern), a boolean, a
// text, a font or a picture.
using PropertyValue = std::variant<int32_t, bool, std::wstring, StoredFont, StoredPicture>;

class PropertySet {
public:
    using Entry = std::pair<std::wstring, PropertyValue>;

    // Stores `value` under `name`; a value already stored under the name in any case is replaced
    // in its place.
    void Write(std::wstring_view name, PropertyValue value);
    // The value stored under `name` in any case, or null.
    const PropertyValue* Find(std::wstring_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// A stored value read as a field of a given kind, the way the host converts it; nothing when the
// value is of another kind (a text is never read as a number) or does not fit.
// 32-bit integer: an integer, or a boolean as -1 (on) / 0 (off).
std::optional<int32_t> AsInteger(const PropertyValue& value);
// 16-bit integer: an integer that fits, or a boolean.
std::optional<int16_t> AsShort(const PropertyValue& value);
// Boolean: a boolean, or an integer (any value but 0 is on).
std::optional<bool> AsBoolean(const PropertyValue& value);
// Colour: an integer's 32-bit pattern (system colour references keep their top bit).
std::optional<uint32_t> AsColour(const PropertyValue& value);
const std::wstring* AsText(const PropertyValue& value);
const StoredFont* AsFont(const PropertyValue& value);
const StoredPicture* AsPicture(const PropertyValue& value);

// Whether two names are the same apart from the case of their letters A-Z (the names of the set are
// plain ASCII; other characters must be equal).
bool SamePropertyName(std::wstring_view a, std::wstring_view b);

}  // namespace pelmora
