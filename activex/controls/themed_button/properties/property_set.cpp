/*
 * Keeps a control's named values in a small ordered list and reads them back as the kind a field
 * needs. Write and Find both scan the list with SamePropertyName, so a name has one entry whatever
 * its case; the As functions then convert what Find points to, or answer nothing.
 */
#include "activex/controls/themed_button/properties/property_set.h"

namespace pelmora {

namespace {
// Independent of the locale: letters outside a-z come back unchanged.
wchar_t FoldAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }
}  // namespace

bool SamePropertyName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

std::optional<int32_t> AsInteger(const PropertyValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return *number;
    // On is -1, all bits set, as in the host's own booleans.
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
    return std::nullopt;
}

std::optional<int16_t> AsShort(const PropertyValue& value) {
    const std::optional<int32_t> number = AsInteger(value);
    // A boolean passes as -1 or 0; 40000 is above 32767 and gives nothing.
    if (!number || *number < INT16_MIN || *number > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(*number);
}

std::optional<bool> AsBoolean(const PropertyValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* number = std::get_if<int32_t>(&value)) return *number != 0;
    return std::nullopt;
}

// A boolean is not taken as a colour, unlike in AsInteger.
std::optional<uint32_t> AsColour(const PropertyValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return static_cast<uint32_t>(*number);
    return std::nullopt;
}

const std::wstring* AsText(const PropertyValue& value) { return std::get_if<std::wstring>(&value); }
const StoredFont* AsFont(const PropertyValue& value) { return std::get_if<StoredFont>(&value); }
const StoredPicture* AsPicture(const PropertyValue& value) { return std::get_if<StoredPicture>(&value); }

// A replaced entry keeps the spelling of its first write.
void PropertySet::Write(std::wstring_view name, PropertyValue value) {
    for (Entry& entry : entries_) {
        if (SamePropertyName(entry.first, name)) {
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::wstring(name), std::move(value));
}

// The pointer leads into the list, so a later Write may invalidate it.
const PropertyValue* PropertySet::Find(std::wstring_view name) const {
    for (const Entry& entry : entries_)
        if (SamePropertyName(entry.first, name)) return &entry.second;
    return nullptr;
}

}  // namespace pelmora
