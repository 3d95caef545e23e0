/*
 * Drives the collection through small fixed scenarios and compares items, keys, positions and
 * counts with values written out by hand. Several tests start from the three entries Abc builds
 * and change their own copy, so they share no state and can run in any order. Refused calls go
 * through ExpectError, which checks the error's number and source; where a refusal must change
 * nothing, the test then looks at the collection again.
 */
#include "activex/core/collection/collection.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

Collection Abc() {
    Collection c;
    c.Add(L"item A", L"a");
    c.Add(L"item B", L"b");
    c.Add(L"item C", L"c");
    return c;
}

// Takes the call as a lambda so that it runs inside the try. An exception of another type is not
// caught here and fails the test.
template <typename Call>
void ExpectError(Call call, int32_t number, const std::string& source) {
    try {
        call();
        ADD_FAILURE() << "no error raised, expected " << number;
    } catch (const CollectionError& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.source(), source);
    }
}

TEST(Collection, LookupsOnEmptyCollection) {
    Collection c;
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.KeyIndex(L"p"), -1);
    EXPECT_FALSE(c.KeyExists(L""));
    // An item look-up on an empty collection is an error, while the key look-ups above simply
    // answer that nothing is there.
    ExpectError([&] { c.ItemIndex(L"x"); }, 9, "ItemIndex");
}

TEST(Collection, KeyComparisonFollowsMode) {
    Collection c;
    c.Add(L"color:red", L"p");
    EXPECT_EQ(c.KeyIndex(L"P"), -1);
    c.Add(L"color:blue", L"P");  // distinct under exact comparison
    c.SetCompare(Collection::kCompareIgnoreCase);
    EXPECT_EQ(c.KeyIndex(L"P"), 1);  // lowest position wins
    // Under 7 no two texts are equal, not even identical ones. The collection is not empty, so
    // ItemIndex answers -1 instead of raising 9.
    c.SetCompare(7);
    EXPECT_EQ(c.KeyIndex(L"p"), -1);
    EXPECT_EQ(c.ItemIndex(L"color:red"), -1);
}

TEST(Collection, DuplicateKeyIsRefusedAndLeavesCollectionAlone) {
    Collection c = Abc();
    ExpectError([&] { c.Add(L"other", L"b"); }, 475, "Add");
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(2), L"item B");

    ExpectError([&] { c.SetKey(1, L"c"); }, 475, "Key");
    EXPECT_EQ(c.Key(1), L"a");
    c.SetKey(1, L"a");  // its own key again is no duplicate
    c.SetKey(1, L"z");
    EXPECT_EQ(c.KeyIndex(L"z"), 1);
}

TEST(Collection, KeylessEntriesShareTheEmptyKey) {
    Collection c;
    c.Add(L"first");
    EXPECT_EQ(c.Key(1), L"");
    ExpectError([&] { c.Add(L"second"); }, 475, "Add");
}

TEST(Collection, PositionsOutsideRangeRaiseError9) {
    Collection c = Abc();
    // 4 is one past the last of the three entries.
    for (int32_t position : {0, -1, 4}) {
        SCOPED_TRACE(position);
        ExpectError([&] { c.Item(position); }, 9, "item");
        ExpectError([&] { c.SetItem(position, L"x"); }, 9, "item");
        ExpectError([&] { c.Key(position); }, 9, "key");
        ExpectError([&] { c.MoveTo(position, 1); }, 9, "MoveTo");
        ExpectError([&] { c.MoveTo(1, position); }, 9, "MoveTo");
    }
    EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, RemoveItemClosesTheGap) {
    Collection c = Abc();
    c.RemoveItem(2);
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(1), L"item A");
    EXPECT_EQ(c.Item(2), L"item C");
    EXPECT_EQ(c.KeyIndex(L"c"), 2);
    c.RemoveItem(5);  // ignored
    EXPECT_EQ(c.Count(), 2);
    c.RemoveItem(1);
    // Removes "item C", which moved to position 1 with the removal before.
    c.RemoveItem(1);
    EXPECT_EQ(c.Count(), 0);
    c.Add(L"again", L"a");  // the old key is free again
    EXPECT_EQ(c.Count(), 1);
}

TEST(Collection, RemoveItemExRemovesHighestFirst) {
    Collection c = Abc();
    c.Add(L"item D", L"d");
    // Taking 3 and then 1 leaves b and d. In the order given, removing 1 first would shift d to
    // position 3 and leave b and c.
    c.RemoveItemEx({1, 3});
    ASSERT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Key(1), L"b");
    EXPECT_EQ(c.Key(2), L"d");

    ExpectError([&] { c.RemoveItemEx({}); }, 13, "SortArray");
    // Descending order: 9 is met first and stops everything.
    ExpectError([&] { c.RemoveItemEx({1, 9}); }, 9, "RemoveItemEx");
    EXPECT_EQ(c.Count(), 2);
}

TEST(Collection, ItemSetterMoveToAndSort) {
    Collection c;
    c.Add(L"banana", L"1");
    c.Add(L"apple", L"2");
    c.Add(L"blueberry", L"3");
    c.Add(L"", L"4");
    c.SetItem(4, L"cherry");
    c.MoveTo(1, 2);
    EXPECT_EQ(c.Key(1), L"2");
    c.MoveTo(3, 3);

    c.Sort(1);  // by first character only; equal heads keep their order
    EXPECT_EQ(c.Key(1), L"2");
    EXPECT_EQ(c.Key(2), L"1");
    EXPECT_EQ(c.Key(3), L"3");
    EXPECT_EQ(c.Key(4), L"4");
    // Downward, banana still comes before blueberry: their heads are equal, so the order is not
    // simply the upward one reversed.
    c.Sort(0);
    EXPECT_EQ(c.Item(1), L"cherry");
    EXPECT_EQ(c.Item(2), L"banana");
    EXPECT_EQ(c.Item(4), L"apple");
    EXPECT_EQ(c.Lower(), 1);
    c.RemoveAll();
    EXPECT_EQ(c.Count(), 0);
}

}  // namespace
}  // namespace pelmora
