// The key index against a plain list searched from position 1: after every member that changes
// keys, their order or how they compare, each look-up by key answers what the scan answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activex/core/collection/collection.h"
#include "activex/core/collection/collection_file_format.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {
namespace {

// The collection's behaviour written the plainest way: one list, every look-up a scan.
class ScanReference {
public:
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    void SetCompare(int32_t mode) { mode_ = mode; }
    // Returns the first match, so of several equal keys the lowest position answers; positions
    // count from 1 and -1 means absent.
    int32_t KeyIndex(const std::wstring& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (Equal(entries_[i].second, key)) return static_cast<int32_t>(i + 1);
        return -1;
    }
    // The source names given to Checked matter: Outcome compares them with the collection's, and
    // "item" and "key" are lower-case while a duplicate key reports "Key".
    const std::wstring& Item(int32_t position) const { return entries_.at(Checked(position, "item")).first; }
    const std::wstring& Key(int32_t position) const { return entries_.at(Checked(position, "key")).second; }
    void SetItem(int32_t position, const std::wstring& item) { entries_.at(Checked(position, "item")).first = item; }
    void SetKey(int32_t position, const std::wstring& key) {
        // The position is checked before the key, so a bad position with a duplicate key raises 9
        // and not 475.
        const size_t at = Checked(position, "key");
        const int32_t existing = KeyIndex(key);
        // An entry may be given its own key again, but only if it is the lowest one holding an
        // equal key. With equal keys at 1 and 2, setting position 2 to that key finds 1 and is
        // refused.
        if (existing != -1 && existing != position) throw CollectionError(475, "Key", "duplicate");
        entries_[at].second = key;
    }
    void Add(const std::wstring& item, const std::wstring& key) {
        // Under a mode that makes no keys equal KeyIndex gives -1 for any key, so the same key can
        // be added twice.
        if (KeyIndex(key) != -1) throw CollectionError(475, "Add", "duplicate");
        entries_.emplace_back(item, key);
    }
    void RemoveItem(int32_t position) {
        // A position out of range is ignored here without an error, unlike in the other members
        // that take one.
        if (position >= 1 && position <= Count()) entries_.erase(entries_.begin() + (position - 1));
    }
    // Taken by value because it is sorted here. Removing from the highest position down keeps the
    // lower ones valid. An error does not undo earlier removals: {2, 0} removes entry 2 and then
    // raises 9, while {1, 7} on three entries stops at 7 with nothing removed.
    void RemoveItemEx(std::vector<int32_t> positions) {
        if (positions.empty()) throw CollectionError(13, "SortArray", "mismatch");
        // Sorting through reverse iterators puts the largest position first.
        std::sort(positions.rbegin(), positions.rend());
        for (int32_t position : positions) {
            if (position < 1 || position > Count()) throw CollectionError(9, "RemoveItemEx", "range");
            RemoveItem(position);
        }
    }
    void RemoveAll() { entries_.clear(); }
    void MoveTo(int32_t first, int32_t second) {
        std::swap(entries_.at(Checked(first, "MoveTo")), entries_.at(Checked(second, "MoveTo")));
    }
    // Direction 1 sorts upward and any other value downward. Only the first character counts,
    // compared by its code, and an empty item has an empty head that is less than the others. The
    // downward order exchanges the operands instead of reversing the result, so entries with equal
    // heads keep their order both ways.
    void Sort(int32_t direction) {
        auto head = [](const Pair& e) { return e.first.substr(0, 1); };
        std::stable_sort(entries_.begin(), entries_.end(), [&](const Pair& a, const Pair& b) {
            return direction == 1 ? head(a) < head(b) : head(b) < head(a);
        });
    }

private:
    using Pair = std::pair<std::wstring, std::wstring>;
    bool Equal(const std::wstring& a, const std::wstring& b) const {
        if (a.size() != b.size()) return false;
        if (mode_ == Collection::kCompareExact) return a == b;
        if (mode_ == Collection::kCompareIgnoreCase) return EqualsIgnoringCase(a, b);
        // Any other mode makes even identical texts unequal, so look-ups find nothing.
        return false;
    }
    // Turns a position counted from 1 into an index from 0, or raises error 9 with the caller's
    // source.
    size_t Checked(int32_t position, const char* source) const {
        if (position < 1 || position > Count()) throw CollectionError(9, source, "range");
        return static_cast<size_t>(position - 1);
    }
    std::vector<Pair> entries_;
    int32_t mode_ = Collection::kCompareExact;
};

// One member call, made on the collection and on the reference alike.
struct Op {
    enum Kind { kAdd, kSetKey, kSetItem, kRemove, kRemoveEx, kRemoveAll, kMoveTo, kSort, kCompare, kReload, kCopy };
    Kind kind = kAdd;
    // The key for kAdd and kSetKey, the new item for kSetItem; empty for the other kinds.
    std::wstring text;
    // A position, except that kSort keeps its direction here and kCompare its mode.
    int32_t first = 0;
    int32_t second = 0;
    std::vector<int32_t> positions;
};

Op MakeOp(Op::Kind kind, std::wstring text = L"", int32_t first = 0, int32_t second = 0,
          std::vector<int32_t> positions = {}) {
    Op op;
    op.kind = kind;
    op.text = std::move(text);
    op.first = first;
    op.second = second;
    op.positions = std::move(positions);
    return op;
}

// Carries only the key; Apply derives the item from it with ItemFor.
Op Add(std::wstring key) { return MakeOp(Op::kAdd, std::move(key)); }
Op SetKey(int32_t position, std::wstring key) { return MakeOp(Op::kSetKey, std::move(key), position); }
Op SetItem(int32_t position, std::wstring item) { return MakeOp(Op::kSetItem, std::move(item), position); }
Op Remove(int32_t position) { return MakeOp(Op::kRemove, L"", position); }
Op RemoveEx(std::vector<int32_t> positions) { return MakeOp(Op::kRemoveEx, L"", 0, 0, std::move(positions)); }
Op RemoveAll() { return MakeOp(Op::kRemoveAll); }
Op MoveTo(int32_t first, int32_t second) { return MakeOp(Op::kMoveTo, L"", first, second); }
Op Sort(int32_t direction) { return MakeOp(Op::kSort, L"", direction); }
Op Compare(int32_t mode) { return MakeOp(Op::kCompare, L"", mode); }
// Saved and loaded again, into the same collection.
Op Reload() { return MakeOp(Op::kReload); }
// Replaced by a copy of itself.
Op Copy() { return MakeOp(Op::kCopy); }

// Items are told apart by their first character, so that sorting moves them.
std::wstring ItemFor(const std::wstring& key) { return (key.empty() ? L"~" : key) + L" item"; }

// What saving and loading or copying does to the collection; the list has nothing like it.
void Reload(Collection& c) { DecodeCollectionFile(EncodeCollectionFile(c), c); }
// Needed because Apply is compiled for both targets. Nothing is to be done: a reload must keep
// entries, order, equal keys and mode, which is just what leaving the list alone does.
void Reload(ScanReference&) {}
void ReplaceByCopy(Collection& c) {
    const Collection copy(c);
    c.RemoveAll();  // the copy must not lean on what it was copied from
    // Uses copy assignment after the copy construction above. The reference keeps its mode through
    // this call, so the collection must come out with the same mode as well.
    c = copy;
}
void ReplaceByCopy(ScanReference&) {}

// Sends one Op to either class, which works because both have members of the same names. Reload
// without an argument builds an Op, while Reload(target) carries it out; the overloads are told
// apart by their arguments.
template <typename Target>
void Apply(Target& target, const Op& op) {
    switch (op.kind) {
        case Op::kAdd:
            return target.Add(ItemFor(op.text), op.text);
        case Op::kSetKey:
            return target.SetKey(op.first, op.text);
        case Op::kSetItem:
            return target.SetItem(op.first, op.text);
        case Op::kRemove:
            return target.RemoveItem(op.first);
        case Op::kRemoveEx:
            return target.RemoveItemEx(op.positions);
        case Op::kRemoveAll:
            return target.RemoveAll();
        case Op::kMoveTo:
            return target.MoveTo(op.first, op.second);
        case Op::kSort:
            return target.Sort(op.first);
        case Op::kCompare:
            return target.SetCompare(op.first);
        case Op::kReload:
            return Reload(target);
        case Op::kCopy:
            return ReplaceByCopy(target);
    }
}

// The error a call raised, as number and source, or nothing.
template <typename Target>
std::optional<std::pair<int32_t, std::string>> Outcome(Target& target, const Op& op) {
    // Only CollectionError becomes a result; any other exception leaves the helper and fails the
    // test. The message is not part of the result, so the reference can use short texts of its
    // own.
    try {
        Apply(target, op);
        return std::nullopt;
    } catch (const CollectionError& e) {
        return std::make_pair(e.number(), e.source());
    }
}

// Keys that differ only in case, ASCII and not (the C library's lowering: the Kelvin sign, the
// dotted capital I), and keys never added.
const std::vector<std::wstring> kProbeKeys = {
    L"",       L"a",      L"A",      L"b",      L"B",  L"c",  L"C",      L"ab",     L"aB",    L"AB",   L"p",
    L"P",      L"\u00c9", L"\u00e9", L"\u212a", L"k",  L"K",  L"\u0130", L"i",      L"I",     L".x y", L".X Y",
    L"absent", L"ABSENT", L"abc",    L"\u0131", L"zz", L"ZZ", L"\u03a3", L"\u03c3", L"\u03c2"};

// A key for a failure message: ASCII as it is, anything else as \uXXXX.
std::string Printable(const std::wstring& key) {
    std::string text;
    for (wchar_t c : key) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            // Room for the backslash, the u, up to eight hex digits of a 32-bit wchar_t and the
            // closing zero.
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            text += escaped;
        }
    }
    return text;
}

void ExpectSame(const Collection& c, const ScanReference& r, const std::vector<std::wstring>& probes) {
    // Returns on different counts, before a position is read that one side does not have.
    ASSERT_EQ(c.Count(), r.Count());
    for (int32_t position = 1; position <= r.Count(); ++position) {
        EXPECT_EQ(c.Item(position), r.Item(position)) << "item at " << position;
        EXPECT_EQ(c.Key(position), r.Key(position)) << "key at " << position;
    }
    for (const std::wstring& key : probes) {
        EXPECT_EQ(c.KeyIndex(key), r.KeyIndex(key)) << "KeyIndex of \"" << Printable(key) << "\"";
        EXPECT_EQ(c.KeyExists(key), r.KeyIndex(key) != -1);
    }
}

// Runs the calls on both, checking after each one that the answers and the look-ups agree.
void RunAgainstScan(const std::vector<Op>& ops) {
    std::vector<std::wstring> probes = kProbeKeys;
    // Adds keys such as "x" or "d" that kProbeKeys lacks. They are looked up after each call, so
    // also before they are added and after they are gone.
    for (const Op& op : ops) probes.push_back(op.text);
    Collection collection;
    ScanReference reference;
    for (size_t i = 0; i < ops.size(); ++i) {
        SCOPED_TRACE("after call " + std::to_string(i + 1));
        // The state is compared after a refused call too, so a list removal that fails halfway
        // must have removed the same entries on both sides.
        const auto expected = Outcome(reference, ops[i]);
        const auto got = Outcome(collection, ops[i]);
        EXPECT_EQ(got, expected);
        ExpectSame(collection, reference, probes);
        // Stops at the first difference, since later ones would mostly follow from it. HasFailure
        // looks at the whole running test, so once a table case has failed, each later case ends
        // after its first call.
        if (::testing::Test::HasFailure()) return;
    }
}

struct IndexCase {
    const char* name;
    std::vector<Op> ops;
};

// The calls run in order, and many are meant to be refused. In "setting a key frees the old one",
// SetKey(2, "x") turns a b c into a x c, so Add("b") succeeds at 4, while SetKey(1, "x") and
// SetKey(4, "a") are duplicates. In "exchanging one of two equal keys", mode 2 lets "a" in twice;
// back under mode 0 the entries a a x y become x a a y, then x y a a, then a y a x, so "a" must
// answer 2, 3 and 1.
const IndexCase kIndexCases[] = {
    {"Add appends and refuses a present key", {Add(L"a"), Add(L"b"), Add(L"a"), Add(L"A"), Add(L""), Add(L"")}},
    {"Add without regard to case", {Compare(1), Add(L"a"), Add(L"A"), Add(L"\u00c9"), Add(L"\u00e9"), Add(L"B")}},
    {"setting a key frees the old one and takes the new",
     {Add(L"a"), Add(L"b"), Add(L"c"), SetKey(2, L"x"), Add(L"b"), SetKey(1, L"x"), SetKey(1, L"a"), SetKey(4, L"a")}},
    {"setting a key to itself in another case",
     {Compare(1), Add(L"a"), Add(L"b"), SetKey(1, L"A"), SetKey(2, L"a"), SetKey(2, L"B"), Compare(0), Add(L"a")}},
    {"setting a key under a mode that makes no keys equal",
     {Compare(2), Add(L"a"), Add(L"a"), SetKey(2, L"b"), SetKey(1, L"b"), Compare(0), SetKey(2, L"c"), Remove(1)}},
    {"removing in the middle moves the later entries up",
     {Add(L"a"), Add(L"b"), Add(L"c"), Add(L"d"), Remove(2), Add(L"b"), Remove(1), Remove(3), Remove(9), Remove(0)}},
    {"removing from the end and the only entry",
     {Add(L"a"), Add(L"b"), Remove(2), Add(L"b"), Remove(2), Remove(1), Add(L"b"), Add(L"a")}},
    {"removing a list of positions",
     {Add(L"a"), Add(L"b"), Add(L"c"), Add(L"d"), Add(L"p"), RemoveEx({4, 1}), RemoveEx({}), RemoveEx({1, 7}),
      Add(L"a"), Add(L"d")}},
    {"removing all and adding the same keys again",
     {Add(L"a"), Add(L"b"), RemoveAll(), Add(L"b"), Add(L"a"), Add(L"a"), RemoveAll(), RemoveAll()}},
    {"exchanging two entries",
     {Add(L"a"), Add(L"b"), Add(L"c"), MoveTo(1, 3), Add(L"c"), MoveTo(2, 2), MoveTo(3, 2), MoveTo(0, 1), Remove(1)}},
    {"exchanging entries whose keys are equal under the mode",
     {Add(L"p"), Add(L"x"), Add(L"P"), Compare(1), MoveTo(1, 3), MoveTo(2, 3), MoveTo(1, 2), Remove(1),
      SetKey(1, L"y")}},
    {"exchanging one of two equal keys past the other",
     {Compare(2), Add(L"a"), Add(L"a"), Add(L"x"), Add(L"y"), Compare(0), MoveTo(1, 3), MoveTo(4, 2), MoveTo(1, 4)}},
    {"sorting by the first character of the items",
     {Add(L"c"), Add(L"a"), Add(L"b"), Add(L""), Sort(1), Add(L"a"), Sort(0), SetItem(1, L"0"), Sort(1), Sort(5)}},
    {"sorting entries that share a key under the mode",
     {Add(L"b"), Add(L"B"), Add(L"a"), Compare(1), Sort(1), Sort(0), Remove(1), Compare(0)}},
    {"changing the mode: the lowest of equal keys answers",
     {Add(L"p"), Add(L"P"), Add(L"\u212a"), Add(L"k"), Add(L"\u0130"), Add(L"i"), Compare(1), Remove(1), Compare(7),
      Add(L"x"), Add(L"x"), Compare(0), Remove(7), Compare(1), Compare(1)}},
    {"saving and loading keeps keys that are equal under the mode",
     {Add(L"a"), Add(L"A"), Compare(1), Reload(), Remove(1), Reload(), Compare(0), Add(L"a"), Reload()}},
    {"a copy has an index of its own", {Add(L"a"), Add(L"b"), Copy(), Remove(1), Copy(), Add(L"b"), MoveTo(1, 2)}},
};

TEST(CollectionKeyIndex, AgreesWithAScanAfterEveryChange) {
    for (const IndexCase& test : kIndexCases) {
        SCOPED_TRACE(test.name);
        RunAgainstScan(test.ops);
    }
}

// Random calls over a few keys that often collide, with fixed seeds so that a failure repeats.
TEST(CollectionKeyIndex, AgreesWithAScanOverRandomCalls) {
    // A dozen keys, several of them equal once case is ignored, so that 300 calls meet many
    // duplicates.
    const std::vector<std::wstring> keys = {L"",   L"a",      L"A",      L"b",      L"B", L"ab",
                                            L"AB", L"\u00c9", L"\u00e9", L"\u212a", L"k", L"K"};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The generator's numbers are fixed by the standard, but the distribution's are not, nor
        // is the order in which arguments like position() and key() are evaluated. A seed
        // therefore repeats its calls with the same compiler and library, not necessarily with
        // others.
        std::mt19937 random(seed);
        // Gives 0 to n - 1, so n must be at least 1.
        auto pick = [&](int n) { return static_cast<int32_t>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        auto key = [&] { return keys[pick(static_cast<int>(keys.size()))]; };
        std::vector<Op> ops;
        // It drifts from the real count: a refused Add still raises it, RemoveEx does not lower
        // it, and Remove lowers it even for a position out of range. That affects only which
        // positions are drawn, because the expected answers come from ScanReference.
        int32_t size = 0;  // about the count, to choose mostly valid positions
        for (int i = 0; i < 300; ++i) {
            auto position = [&] { return pick(size + 2); };  // 0 and Count+1 now and then
            switch (pick(12)) {
                case 0:
                case 1:
                case 2:
                    ops.push_back(Add(key()));
                    ++size;
                    break;
                case 3:
                    ops.push_back(SetKey(position(), key()));
                    break;
                case 4:
                    ops.push_back(Remove(position()));
                    // Kept at 0 or more so that position() has a valid range to draw from.
                    size = std::max(0, size - 1);
                    break;
                case 5:
                    ops.push_back(RemoveEx({position(), position()}));
                    break;
                case 6:
                    ops.push_back(MoveTo(position(), position()));
                    break;
                case 7:
                    ops.push_back(Sort(pick(2)));
                    break;
                case 8:
                    // Mode 2 makes no keys equal, so equal keys can be added under it; a later
                    // change to 0 or 1 then leaves duplicates for the index to settle.
                    ops.push_back(Compare(pick(3)));
                    break;
                case 9:
                    ops.push_back(SetItem(position(), key() + L" item"));
                    break;
                case 10:
                    ops.push_back(pick(2) ? Reload() : Copy());
                    break;
                default:
                    // One call in 96 empties the collection, about three in a run of 300. More
                    // would keep it too small for moves and removals to matter.
                    if (pick(8) == 0) {
                        ops.push_back(RemoveAll());
                        size = 0;
                    } else {
                        ops.push_back(Add(key()));
                        ++size;
                    }
            }
        }
        RunAgainstScan(ops);
        // Ends at the first failing seed, the one named in the trace.
        if (HasFailure()) return;
    }
}

// Many entries, removed from the end and from the front as the style-sheet steps and a caller
// emptying the collection would: every key stays found at its new position.
TEST(CollectionKeyIndex, ManyEntriesStayFoundWhileRemoved) {
    Collection c;
    const int32_t count = 2000;
    // The items are all the same, so only the keys tell the entries apart.
    for (int32_t i = 0; i < count; ++i) c.Add(L"item", L".rule" + std::to_wstring(i));
    // Count() is read again on each pass, so this takes .rule1999 down to .rule1500; the loop
    // below takes .rule0 to .rule499, each from position 1.
    for (int32_t i = 0; i < count / 4; ++i) c.RemoveItem(c.Count());
    for (int32_t i = 0; i < count / 4; ++i) c.RemoveItem(1);
    ASSERT_EQ(c.Count(), count / 2);
    for (int32_t i = 0; i < count; ++i) {
        // .rule500 to .rule1499 remain: .rule500 is found at 1 and .rule1499 at 1000, while the
        // removed keys give -1.
        const bool kept = i >= count / 4 && i < count * 3 / 4;
        EXPECT_EQ(c.KeyIndex(L".rule" + std::to_wstring(i)), kept ? i - count / 4 + 1 : -1) << i;
    }
}

}  // namespace
}  // namespace pelmora
