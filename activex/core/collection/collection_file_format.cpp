#include "activex/core/collection/collection_file_format.h"

#include <cstdint>
#include <limits>

namespace pelmora {
namespace {

constexpr uint16_t kTextKind = 8;
constexpr size_t kCountSize = 4;
constexpr size_t kValueHeadSize = 2 + 4;
// An entry of two empty texts: no file of `n` entries is shorter than n times this.
constexpr size_t kSmallestEntrySize = 2 * kValueHeadSize;
// Under a mode that makes no two keys equal, every saved key goes in as it was saved.
constexpr int32_t kNoKeysEqual = 2;

const char kInvalidFormat[] = "Invalid file format: ";

[[noreturn]] void Refuse(const char* why) {
    throw CollectionError(321, "LoadFromFile", std::string(kInvalidFormat) + why);
}

void PutNumber(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The text in UTF-16 code units: as they are where wchar_t has 16 bits; characters above U+FFFF
// as surrogate pairs where it has 32 (and values that are no character as U+FFFD).
std::u16string ToUtf16(const std::wstring& text) {
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        uint32_t code = static_cast<uint32_t>(c);
        if constexpr (sizeof(wchar_t) > 2) {
            if (code > 0x10FFFF) code = 0xFFFD;
            if (code > 0xFFFF) {
                code -= 0x10000;
                units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
                units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
                continue;
            }
        }
        units.push_back(static_cast<char16_t>(code));
    }
    return units;
}

std::wstring FromUtf16(const std::u16string& units) {
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if constexpr (sizeof(wchar_t) > 2) {
            const bool pair = code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                              units[i + 1] <= 0xDFFF;
            if (pair) code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        text.push_back(static_cast<wchar_t>(code));
    }
    return text;
}

void PutText(std::string& bytes, const std::wstring& text) {
    const std::u16string units = ToUtf16(text);
    if (units.size() > std::numeric_limits<uint32_t>::max())
        throw CollectionError(6, "SaveToFile", "Overflow: a text is too long for the file");
    PutNumber(bytes, kTextKind, 2);
    PutNumber(bytes, static_cast<uint32_t>(units.size()), 4);
    for (char16_t unit : units) PutNumber(bytes, unit, 2);
}

// Reads the bytes front to back; every read checks first that the bytes hold what it takes.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    size_t Left() const { return bytes_.size() - at_; }

    uint32_t Number(int size) {
        if (Left() < static_cast<size_t>(size)) Refuse("the file ends inside an entry");
        uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
        return value;
    }

    std::wstring Text() {
        if (Number(2) != kTextKind) Refuse("a value of an unknown kind");
        const uint32_t length = Number(4);
        // Checked against the bytes left before anything is set aside for the text.
        if (length > Left() / 2) Refuse("the file ends inside a text");
        std::u16string units(length, u'\0');
        for (char16_t& unit : units) unit = static_cast<char16_t>(Number(2));
        return FromUtf16(units);
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

}  // namespace

std::string EncodeCollectionFile(const Collection& collection) {
    std::string bytes;
    PutNumber(bytes, static_cast<uint32_t>(collection.Count()), 4);
    for (int32_t position = 1; position <= collection.Count(); ++position) {
        PutText(bytes, collection.Item(position));
        PutText(bytes, collection.Key(position));
    }
    return bytes;
}

void DecodeCollectionFile(const std::string& bytes, Collection& collection) {
    Reader reader(bytes);
    if (reader.Left() < kCountSize) Refuse("the file is shorter than its count");
    const int32_t count = static_cast<int32_t>(reader.Number(4));
    if (count < 0) Refuse("a negative count");
    // The count is only believed as far as the bytes can hold that many entries; nothing is set
    // aside by it.
    if (static_cast<size_t>(count) > reader.Left() / kSmallestEntrySize)
        Refuse("a count larger than the file can hold");
    Collection loaded;
    loaded.SetCompare(kNoKeysEqual);
    for (int32_t i = 0; i < count; ++i) {
        std::wstring item = reader.Text();
        std::wstring key = reader.Text();
        loaded.Add(item, key);
    }
    if (reader.Left() != 0) Refuse("bytes after the last entry");
    loaded.SetCompare(collection.Compare());
    collection = std::move(loaded);
}

}  // namespace pelmora
