#pragma once
// The machine code that identifies the computer to the web application: a fixed arithmetic
// transformation of the MAC address text (no digest; the same text always gives the same code).
//
//   1. s = the text filled with the filler byte F up to L bytes (a longer text stays as it is).
//   2. P = product over i = 1..L of (i * byte_i(s) + L), multiplied in double precision in that order.
//   3. T = P in the "%.15G" form (GeneralNumberText), point as decimal separator.
//   4. H = for each position j of T, CodeGroupToHex of the (at most) G characters from j on.
//   5. code = the characters of H at the 1-based positions S, S + D, S + 2D, ... up to length(H) - C.
#include <string>
#include <string_view>

namespace pelmora::traydesk {

struct MachineCodeRules {
    int paddedLength;  // L
    char filler;       // F
    int groupWidth;    // G
    int pickStart;     // S
    int pickStride;    // D
    int tailCut;       // C
};

// The constants of this build. Every build that talks to the same web application must keep them:
// changing any value changes every computer's code.
//
//   L = 32   every address text (17 characters) is filled. Each term i * c + 32 lies between 32
//            and 32 * 255 + 32 = 8192 for any byte c, so 32^32 (about 1.5e48, far above 1e15)
//            <= P <= 8192^32 (about 1.7e125, far below the double's 1.8e308) for every text,
//            the empty one included: P is always finite and always written in scientific form.
//   F = '#'  cannot occur in an address text, so filling is never mistaken for address bytes.
//   G = 4    a group joins at most four two-digit codes: at most 8 digits, within 32 bits.
//   S = 3, D = 3, C = 2
//            T holds only digits, the point, "E" and "+" (codes 43 to 69), so a group of four
//            gives 7 hexadecimal digits, the last three groups 5, 4 and 2: length(H) =
//            7 * (length(T) - 3) + 11. With all 15 significant digits T has 20 or 21
//            characters and 42 or 45 are picked; 32 or more are picked while P keeps at least
//            11 significant digits. Only a P whose 15-digit rounding ends in five or more zeros
//            (about one in 10^5) gives fewer, and the caller fills the code with leading zeros.
inline constexpr MachineCodeRules kMachineCodeRules{32, '#', 4, 3, 3, 2};

// The longest group whose joined codes (up to three digits each) fit the 64 bits of the reader.
inline constexpr int kMaxGroupWidth = 6;

// The code of `addressText` (bytes of the system's ANSI code page; an address text is ASCII).
std::string MakeMachineCode(std::string_view addressText, const MachineCodeRules& rules = kMachineCodeRules);

// The decimal forms of the byte codes of `group` joined, read as a number and written in
// upper-case hexadecimal: "1.2" joins 49, 46 and 50 to 494650, which is "78C3A".
// Throws std::length_error for a group longer than kMaxGroupWidth.
std::string CodeGroupToHex(std::string_view group);

// The steps of MakeMachineCode, for tests and for anyone checking a code by hand.
double MachineCodeProduct(std::string_view addressText, const MachineCodeRules& rules);
std::string GroupHexText(std::string_view decimalText, int groupWidth);
std::string PickCharacters(std::string_view hexText, int start, int stride, int tailCut);

}  // namespace pelmora::traydesk
