// Whether an item is in the collection, under each comparison mode, and the error of asking an
// empty collection.
#include <gtest/gtest.h>

#include "activex/core/collection/collection.h"

namespace pelmora {
namespace {

TEST(CollectionItemExists, FollowsTheComparisonMode) {
    Collection collection;
    collection.Add(L"Color:Red", L"first");
    collection.Add(L"size:10pt", L"second");
    struct Case {
        int32_t mode;
        const wchar_t* item;
        bool exists;
    } const cases[] = {
        {Collection::kCompareExact, L"Color:Red", true},
        {Collection::kCompareExact, L"color:red", false},
        {Collection::kCompareExact, L"Color:Re", false},
        {Collection::kCompareExact, L"first", false},  // a key is no item
        {Collection::kCompareExact, L"", false},
        {Collection::kCompareIgnoreCase, L"color:RED", true},
        {Collection::kCompareIgnoreCase, L"SIZE:10PT", true},
        {Collection::kCompareIgnoreCase, L"Color:Red ", false},
        {2, L"Color:Red", false},  // a mode that makes no two values equal
    };
    for (const Case& c : cases) {
        collection.SetCompare(c.mode);
        EXPECT_EQ(collection.Compare(), c.mode);
        EXPECT_EQ(collection.ItemExists(c.item), c.exists) << c.mode << " " << testing::PrintToString(c.item);
    }
}

TEST(CollectionItemExists, AnEmptyCollectionRaisesError9) {
    Collection c;
    for (int round = 0; round < 2; ++round) {
        try {
            c.ItemExists(L"x");
            ADD_FAILURE() << "no error raised";
        } catch (const CollectionError& error) {
            EXPECT_EQ(error.number(), 9);
            EXPECT_EQ(error.source(), "ItemIndex");
        }
        c.Add(L"x", L"k");  // emptied again below: the same error as never filled
        EXPECT_TRUE(c.ItemExists(L"x"));
        c.RemoveAll();
    }
}

}  // namespace
}  // namespace pelmora
