// The machine code: each step of the derivation, and the codes of this build's constants, which
// must never change (the web application knows computers by them).
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "client/machine_code/hex_text.h"
#include "client/machine_code/mac_address_text.h"
#include "client/machine_code/machine_code.h"
#include "client/machine_code/number_text.h"

namespace pelmora::traydesk {
namespace {

// The joined codes form one decimal number, not bytes written in hexadecimal: "E+" is 6943, hence
// 1B1F and not 452B. An empty group reads as zero.
TEST(CodeGroupToHex, JoinsTheDecimalCodesAndWritesThemInHex) {
    struct Case {
        const char* group;
        const char* hex;
    };
    const Case cases[] = {
        {"1.2", "78C3A"},     // 49 46 50 -> 494650
        {"9", "39"},          // 57
        {"E+", "1B1F"},       // 69 43 -> 6943
        {"9999", "36E894D"},  // 57575757
        {"", "0"},
        {"d", "64"},                                      // a three-digit code: 100
        {"\xFF\xFF\xFF\xFF\xFF\xFF", "38AD94D608A88D7"},  // 255255255255255255: the widest group
    };
    for (const Case& c : cases) EXPECT_EQ(CodeGroupToHex(c.group), c.hex) << c.group;
    // One character above kMaxGroupWidth. The length alone decides, although these two-digit codes
    // would join to only 14 digits.
    EXPECT_THROW(CodeGroupToHex("1234567"), std::length_error);
}

TEST(MachineCodeSteps, GroupsOverlapAndTheLastOnesAreShorter) {
    // Width three over "1.289": "1.2", ".28", "289", "89", "9".
    EXPECT_EQ(GroupHexText("1.289", 3), CodeGroupToHex("1.2") + CodeGroupToHex(".28") + CodeGroupToHex("289") +
                                            CodeGroupToHex("89") + CodeGroupToHex("9"));
    // No character starts a group here, so the result is empty, unlike the "0" that CodeGroupToHex
    // gives for an empty group.
    EXPECT_EQ(GroupHexText("", 3), "");
}

// The cut limits the positions that may be picked; it does not shorten the picked text. Uncut,
// start 2 and stride 4 reach positions 2, 6 and 10 of ten.
TEST(MachineCodeSteps, PickFromStartByStrideBeforeTheTail) {
    struct Case {
        const char* hex;
        int start, stride, tailCut;
        const char* picked;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", 1, 1, 0, "ABCDEFGHIJ"},
        {"ABCDEFGHIJ", 3, 3, 2, "CF"},  // positions 3, 6 (9 > 10 - 2)
        {"ABCDEFGHIJ", 2, 4, 0, "BFJ"},
        {"ABCDEFGHIJ", 9, 1, 2, ""},  // 10 - 2 is below the start: nothing picked
        {"AB", 3, 3, 2, ""},
        {"", 1, 1, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickCharacters(c.hex, c.start, c.stride, c.tailCut), c.picked) << c.hex << " " << c.start;
}

TEST(MachineCodeSteps, ShortTextsAreFilledLongOnesOnlyCounted) {
    const MachineCodeRules rules{18, 'x', 4, 1, 1, 0};
    // Filled: 17 characters and one filler.
    double expected = 1;
    const std::string filled = std::string("00-1A-2B-3C-4D-5E") + "x";
    // Same terms in the same order as MachineCodeProduct, since EXPECT_EQ compares doubles exactly
    // and another order could round differently.
    for (int i = 1; i <= 18; ++i) expected *= i * static_cast<unsigned char>(filled[i - 1]) + 18.0;
    EXPECT_EQ(MachineCodeProduct("00-1A-2B-3C-4D-5E", rules), expected);
    EXPECT_EQ(MachineCodeProduct("00-1A-2B-3C-4D-5Ex", rules), expected);    // already 18: not filled
    EXPECT_EQ(MachineCodeProduct("00-1A-2B-3C-4D-5ExYZ", rules), expected);  // longer: not cut, counted to 18
    // The 18th byte counts: 'x' gives the term 18 * 120 + 18 = 2178, 'y' gives 2196.
    EXPECT_NE(MachineCodeProduct("00-1A-2B-3C-4D-5Ey", rules), expected);
    // Empty text: filler alone.
    double fillerOnly = 1;
    for (int i = 1; i <= 18; ++i) fillerOnly *= i * static_cast<double>('x') + 18.0;
    EXPECT_EQ(MachineCodeProduct("", rules), fillerOnly);
}

// Each row checks the decimal text before the code, so a failure shows whether the product or the
// grouping and picking moved. The codes have 42 characters: a 20-character text gives 130
// hexadecimal digits, and every third position from 3 up to 128 is picked.
TEST(MachineCode, CodesOfThisBuildNeverChange) {
    // Worked out independently of this code (double product, "%.15G", groups, pick).
    struct Case {
        const char* address;
        const char* decimal;
        const char* code;
    };
    const Case cases[] = {
        {"00-1A-2B-3C-4D-5E", "9.13744528333402E+88", "C7C52802B4F376113E39FE41F3002F2B22F5D216C6"},
        {"02-FC-00-00-00-01", "2.82301369416941E+88", "27C633C2A192F23C163C1DD24208096230F69216C6"},
        {"00-00-00-00-00-00", "1.42798955957364E+88", "2ACA3253654369F76B3E91B6C322F31430F45216C6"},
        {"AA-BB-CC-DD-EE-FF", "5.78048537497749E+89", "FDC23D4D8E1317E7353A9F72D330FB4134F09216C6"},
        {"", "1.70954950650208E+86", "2CCE3A9576B3B9276931D4442318410921F15216C6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeneralNumberText(MachineCodeProduct(c.address, kMachineCodeRules), 15), c.decimal) << c.address;
        EXPECT_EQ(MakeMachineCode(c.address), c.code) << c.address;
    }
}

TEST(MachineCode, AnyAddressGivesAFiniteProductAndUsuallyAFullCode) {
    // The fixed seed makes mt19937 yield the same addresses on each run, so the count of short
    // codes is repeatable.
    std::mt19937 random(7);
    int shortCodes = 0;
    for (int n = 0; n < 20000; ++n) {
        MacAddress address;
        for (auto& byte : address) byte = static_cast<std::uint8_t>(random());
        const std::string text = MacAddressText(address);
        const double product = MachineCodeProduct(text, kMachineCodeRules);
        // From 1e15 on, a 15-digit text takes the scientific form that the code's length rests on.
        // NaN and infinity fail here too.
        ASSERT_TRUE(product >= 1e15 && product < 1e300) << text;
        const std::string code = MakeMachineCode(text);
        EXPECT_EQ(code, MakeMachineCode(text));  // the same text, the same code
        EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;
        if (code.size() < 32) ++shortCodes;
    }
    // At about one short code in 10^5, some 0.2 are expected among 20000, so a limit of two leaves
    // room for chance.
    EXPECT_LE(shortCodes, 2);
    // The extremes of any byte still keep the product in range.
    EXPECT_GE(MachineCodeProduct(std::string(40, '\0'), kMachineCodeRules), 1e48);
    // Forty bytes exceed the padded length of 32, so no filler takes part and only the first 32
    // bytes count.
    EXPECT_LE(MachineCodeProduct(std::string(40, '\xFF'), kMachineCodeRules), 1e126);
}

}  // namespace
}  // namespace pelmora::traydesk
