// The saved form of a collection: its exact bytes, the round trip, and the files it refuses.
#include "activex/core/collection/collection_file_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Takes ints, so 0xD8 can be listed although it does not fit a signed char; the cast keeps the low
// eight bits. Bytes are pushed one at a time, so zero bytes stay in the string.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// The little-endian bytes of a 32-bit number.
std::string Number32(uint32_t value) {
    // Number32(3) gives 03 00 00 00. Number32(0xFFFFFFFF) gives four FF bytes, which are -1 read
    // as the signed count and 4294967295 read as a length.
    return Bytes({static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value >> 24)});
}

// Six bytes: a kind and a length with no units after them. This and kTextA must stay above
// kOneEntry and kBadFiles, which are built from them when the program starts, in the order of
// definition.
const std::string kEmptyText = Bytes({8, 0}) + Number32(0);
const std::string kTextA = Bytes({8, 0}) + Number32(1) + Bytes({'A', 0});

// Compares items and keys but not the comparison mode. The ASSERT leaves only this helper, so a
// caller goes on after a wrong count.
void ExpectSameEntries(const Collection& a, const Collection& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (int32_t position = 1; position <= a.Count(); ++position) {
        EXPECT_EQ(a.Item(position), b.Item(position)) << position;
        EXPECT_EQ(a.Key(position), b.Key(position)) << position;
    }
}

TEST(CollectionFileFormat, LayoutIsCountThenKindLengthAndUtf16OfEachValue) {
    Collection c;
    c.Add(L"A", L"k");
    c.Add(L"\U0001F600\u4e2d", L"");  // above U+FFFF a surrogate pair, on every platform
    // The second item counts three units: U+1F600 becomes D83D DE00, stored as 3D D8 00 DE, and
    // U+4E2D is stored as 2D 4E. Where wchar_t has 32 bits the same item is two characters long,
    // so the saved length cannot simply be the string's size.
    const std::string expected = Number32(2) + kTextA + Bytes({8, 0}) + Number32(1) + Bytes({'k', 0}) + Bytes({8, 0}) +
                                 Number32(3) + Bytes({0x3D, 0xD8, 0x00, 0xDE, 0x2D, 0x4E}) + kEmptyText;
    EXPECT_EQ(EncodeCollectionFile(c), expected);
    EXPECT_EQ(EncodeCollectionFile(Collection()), Number32(0));
}

TEST(CollectionFileFormat, EveryKindOfEntryComesBackAsSaved) {
    Collection saved;
    saved.Add(L"color:red", L"p.note");                  // keyed
    saved.Add(L"no key");                                // keyless: the empty key
    saved.Add(L"", L"empty item");                       // empty item
    // The explicit length 3 keeps "b"; built from the bare literal, the string would end at the
    // zero character.
    saved.Add(std::wstring(L"a\0b", 3), L"nul inside");  // a zero character inside a text
    saved.Add(L"\u4e2d\u6587 \U0001F600", L"\u00c9t\u00e9");
    // Half of a surrogate pair is not valid UTF-16, yet it must come back unchanged, so neither
    // direction may replace or refuse it.
    saved.Add(std::wstring(1, static_cast<wchar_t>(0xD800)), L"lone surrogate");
    // 100000 is more than 16 bits can hold, so the upper half of the length field is used too.
    saved.Add(std::wstring(100000, L'x'), L"long");
    saved.SetCompare(Collection::kCompareIgnoreCase);

    Collection loaded;
    loaded.Add(L"there before", L"old");
    loaded.SetCompare(Collection::kCompareIgnoreCase);
    DecodeCollectionFile(EncodeCollectionFile(saved), loaded);
    ExpectSameEntries(loaded, saved);
    EXPECT_EQ(loaded.Compare(), Collection::kCompareIgnoreCase);
    EXPECT_EQ(loaded.KeyIndex(L"P.NOTE"), 1);
    EXPECT_EQ(loaded.KeyIndex(L"old"), -1);
    EXPECT_EQ(loaded.KeyIndex(L""), 2);
    // Only the ASCII T differs in case here; the accented letters are the same as in the saved
    // key.
    EXPECT_EQ(loaded.KeyIndex(L"\u00c9T\u00e9"), 5);
}

TEST(CollectionFileFormat, LoadingKeepsTheLoadingCollectionsModeAndEqualKeys) {
    // Saved under exact comparison: "p" and "P" are two keys.
    Collection saved;
    saved.Add(L"first", L"p");
    saved.Add(L"second", L"P");
    const std::string bytes = EncodeCollectionFile(saved);

    Collection blind;
    blind.SetCompare(Collection::kCompareIgnoreCase);
    DecodeCollectionFile(bytes, blind);
    ASSERT_EQ(blind.Count(), 2);
    EXPECT_EQ(blind.KeyIndex(L"P"), 1);  // the lowest position, as a scan finds it
    // "P" moves up to position 1 and now answers for "p", which is also why the Add below is
    // refused.
    blind.RemoveItem(1);
    EXPECT_EQ(blind.KeyIndex(L"p"), 1);
    EXPECT_THROW(blind.Add(L"third", L"p"), CollectionError);

    Collection exact;
    DecodeCollectionFile(bytes, exact);
    EXPECT_EQ(exact.KeyIndex(L"P"), 2);
}

struct BadFile {
    const char* name;
    std::string bytes;
    // Looked for inside the error's message, so the message may say more than this.
    const char* why;
};

// 18 bytes: 4 for the count, 8 for the item "A" and 6 for the empty key.
const std::string kOneEntry = Number32(1) + kTextA + kEmptyText;

// The smallest entry is two empty texts, 12 bytes. The files meant to fail inside an entry, inside
// a text or on a kind therefore carry at least 12 bytes after a count of 1, so that the count
// itself is possible. "one entry more than there are" has 20 bytes where two entries need 24, so
// its count is what gets refused.
const BadFile kBadFiles[] = {
    {"empty file", "", "shorter than its count"},
    {"count cut short", Bytes({1, 0, 0}), "shorter than its count"},
    {"negative count", Number32(0xFFFFFFFF), "negative count"},
    {"count with no entries", Number32(1), "larger than the file can hold"},
    {"largest count in a few bytes", Number32(0x7FFFFFFF) + kTextA + kEmptyText, "larger than the file can hold"},
    {"one entry more than there are", Number32(2) + kTextA + kEmptyText + kEmptyText, "larger than the file can hold"},
    {"cut inside a kind", Number32(1) + Bytes({8, 0}) + Number32(3) + Bytes({'A', 0, 'B', 0, 'C', 0, 8}),
     "ends inside an entry"},
    {"cut inside a length", kOneEntry.substr(0, kOneEntry.size() - 2), "ends inside an entry"},
    {"text longer than the file", Number32(1) + Bytes({8, 0}) + Number32(8) + Bytes({'A', 0, 'B', 0}) + kEmptyText,
     "ends inside a text"},
    {"text length near 4 GB", Number32(1) + Bytes({8, 0}) + Number32(0xFFFFFFFF) + kEmptyText, "ends inside a text"},
    {"half a character at the end", Number32(1) + kTextA + Bytes({8, 0}) + Number32(1) + Bytes({'k'}),
     "ends inside a text"},
    {"empty kind", Number32(1) + Bytes({0, 0}) + Number32(0) + kEmptyText, "unknown kind"},
    {"number kind", Number32(1) + kTextA + Bytes({3, 0}) + Number32(0), "unknown kind"},
    {"kind with a high byte", Number32(1) + Bytes({8, 1}) + Number32(0) + kEmptyText, "unknown kind"},
    {"byte after the last entry", kOneEntry + Bytes({0}), "after the last entry"},
    {"entry after the last counted", kOneEntry + kEmptyText + kEmptyText, "after the last entry"},
};

TEST(CollectionFileFormat, RefusesWhatItDidNotWriteAndKeepsTheCollection) {
    for (const BadFile& file : kBadFiles) {
        SCOPED_TRACE(file.name);
        Collection c;
        c.Add(L"kept item", L"kept");
        c.Add(L"other", L"Other");
        c.SetCompare(Collection::kCompareIgnoreCase);
        try {
            DecodeCollectionFile(file.bytes, c);
            ADD_FAILURE() << "loaded";
        } catch (const CollectionError& e) {
            EXPECT_EQ(e.number(), 321);
            EXPECT_EQ(e.source(), "LoadFromFile");
            EXPECT_NE(std::string(e.what()).find(file.why), std::string::npos) << e.what();
        }
        // Reached after a refusal and after a wrong success alike. The look-up of "OTHER" below
        // shows that the key index and the mode survived, not just the entries.
        ASSERT_EQ(c.Count(), 2);
        EXPECT_EQ(c.Item(1), L"kept item");
        EXPECT_EQ(c.KeyIndex(L"OTHER"), 2);
        EXPECT_EQ(c.Compare(), Collection::kCompareIgnoreCase);
    }
    // The smallest good files, beside them.
    Collection c;
    DecodeCollectionFile(Number32(0), c);
    EXPECT_EQ(c.Count(), 0);
    DecodeCollectionFile(kOneEntry, c);
    EXPECT_EQ(c.Item(1), L"A");
}

}  // namespace
}  // namespace pelmora
