// The owned VARIANT of late-bound calls: what each constructor holds, deep copies, and the
// locale-free readings.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>

#include "activex/core/general_win/auto_variant.h"

namespace pelmora {
namespace {

// A pointer that is no text must not slip into the boolean constructor.
static_assert(!std::is_constructible_v<AutoVariant, IDispatch*>);
// The deleted const T* template is a better match than the pointer-to-bool conversion, so overload
// resolution picks it and construction fails.
static_assert(!std::is_constructible_v<AutoVariant, const int*>);
// T cannot be deduced from nullptr, so this case rests on the separate deleted overload.
static_assert(!std::is_constructible_v<AutoVariant, std::nullptr_t>);

TEST(AutoVariant, TextStaysTextWhateverItsForm) {
    const struct {
        const char* form;
        AutoVariant value;
        // Null marks the row whose text is checked after the loop, because comparing with a plain
        // literal would stop at its first NUL.
        const wchar_t* text;
    } cases[] = {
        {"wide literal", AutoVariant(L"x"), L"x"},
        {"narrow literal", AutoVariant("x"), L"x"},
        {"wide string", AutoVariant(std::wstring(L"x")), L"x"},
        {"UTF-8 literal", AutoVariant("caf\xC3\xA9"), L"caf\u00E9"},
        {"empty narrow literal", AutoVariant(""), L""},
        {"text with a NUL inside", AutoVariant(std::wstring(L"a\0b", 3)), nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((*c.value).vt, VT_BSTR) << c.form;
        if (c.text) {
            EXPECT_EQ(c.value.Text(), c.text) << c.form;
        }
    }
    // The explicit length 3 carries the NUL into the string; without it the constructor would stop
    // after "a".
    EXPECT_EQ(AutoVariant(std::wstring(L"a\0b", 3)).Text(), std::wstring(L"a\0b", 3));
}

TEST(AutoVariant, NumbersFlagsAndTheMissingArgument) {
    const AutoVariant number(int32_t{-7});
    EXPECT_EQ((*number).vt, VT_I4);
    EXPECT_EQ(number.Long(), -7);
    EXPECT_EQ(number.Text(), L"-7");

    for (const bool flag : {true, false}) {
        const AutoVariant value(flag);
        EXPECT_EQ((*value).vt, VT_BOOL);
        EXPECT_EQ(value.Bool(), flag);
    }
    EXPECT_FALSE(AutoVariant(int32_t{1}).Bool()) << "only a boolean true is true";

    const AutoVariant missing = AutoVariant::Missing();
    EXPECT_EQ((*missing).vt, VT_ERROR);
    EXPECT_EQ((*missing).scode, DISP_E_PARAMNOTFOUND);
    // A default value is VT_EMPTY, which differs from the VT_ERROR of a missing argument.
    EXPECT_TRUE(AutoVariant().empty());
}

TEST(AutoVariant, ReadingsIgnoreTheLocaleAndFallBack) {
    AutoVariant decimal;
    // No constructor makes a VT_R8, so the test writes the tag and the payload into the raw
    // VARIANT.
    decimal.out()->vt = VT_R8;
    decimal.get()->dblVal = 1.5;
    // A conversion by a locale with decimal commas would give "1,5".
    EXPECT_EQ(decimal.Text(), L"1.5");

    // Empty text does not convert, while an empty variant converts to 0; true gives -1, the value
    // of VARIANT_TRUE.
    const struct {
        AutoVariant value;
        bool converts;
        int32_t number;
    } cases[] = {
        {AutoVariant(L"12"), true, 12}, {AutoVariant(L"abc"), false, 0}, {AutoVariant(L""), false, 0},
        {AutoVariant(true), true, -1},  {AutoVariant(), true, 0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a ToLong that reports success without writing the number is
        // noticed.
        int32_t number = 99;
        EXPECT_EQ(c.value.ToLong(number), c.converts) << c.value.Text();
        if (c.converts) {
            EXPECT_EQ(number, c.number) << c.value.Text();
        }
        // The fallback 42 also differs from each row's number, so the two outcomes cannot be
        // confused.
        EXPECT_EQ(c.value.Long(42), c.converts ? c.number : 42) << c.value.Text();
    }
}

TEST(AutoVariant, CopiesAreDeepAndMovesLeaveNothingBehind) {
    AutoVariant original(L"text");
    AutoVariant copy(original);
    // Different pointers show that each value owns its string; a shared one would be freed twice.
    EXPECT_NE((*copy).bstrVal, (*original).bstrVal);
    EXPECT_EQ(copy.Text(), L"text");

    // Starting as a number makes the assignment change the type as well as the payload.
    AutoVariant assigned(int32_t{3});
    assigned = original;
    EXPECT_EQ((*assigned).vt, VT_BSTR);
    EXPECT_NE((*assigned).bstrVal, (*original).bstrVal);
    // Self-assignment must leave the string intact, which the guard in operator= ensures by
    // skipping the copy.
    assigned = assigned;
    EXPECT_EQ(assigned.Text(), L"text");

    // Noted before the move, since original no longer holds it afterwards; the same pointer in
    // moved shows that the string was handed over, not copied.
    const BSTR held = (*original).bstrVal;
    AutoVariant moved(std::move(original));
    EXPECT_EQ((*moved).bstrVal, held);
    EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
}

}  // namespace
}  // namespace pelmora
