#include "client/machine_code/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace pelmora::traydesk {
namespace {

// A non-negative integer of any size in base 10^9, least significant limb first: enough to write
// every double exactly, as the integer m * 2^e or m * 5^-e.
class DecimalInteger {
public:
    explicit DecimalInteger(std::uint64_t value) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    // Multiplies by base^count, with base^chunk the largest power that fits the factor's 32 bits.
    void MultiplyByPower(std::uint32_t base, int chunk, int count) {
        std::uint32_t chunkFactor = 1;
        for (int i = 0; i < chunk; ++i) chunkFactor *= base;
        for (; count >= chunk; count -= chunk) MultiplyBy(chunkFactor);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= base;
        MultiplyBy(rest);
    }

    // The decimal digits, without leading zeros ("0" for zero).
    std::string Digits() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint32_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// The exact decimal value of a positive finite double: its digits and the power of ten of the
// last digit.
struct ExactDecimal {
    std::string digits;
    int lastDigitExponent;
};

ExactDecimal ExactDecimalOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biasedExponent - 1075;
    }
    while (exponent < 0 && (mantissa & 1) == 0) {  // fewer factors of five to multiply in below
        mantissa >>= 1;
        ++exponent;
    }
    DecimalInteger number(mantissa);
    if (exponent >= 0) {
        number.MultiplyByPower(2, 31, exponent);
        return {number.Digits(), 0};
    }
    // m * 2^-k = m * 5^k / 10^k
    number.MultiplyByPower(5, 13, -exponent);
    return {number.Digits(), exponent};
}

// Keeps the first `count` digits of `digits`, rounding the rest away (a tie goes to an even last
// digit); answers how much the decimal exponent grew (1 when 99..9 rounded up to 100..0).
int RoundToDigits(std::string& digits, std::size_t count) {
    if (digits.size() <= count) {
        digits.append(count - digits.size(), '0');
        return 0;
    }
    const char first = digits[count];
    bool restNonZero = false;
    for (std::size_t i = count + 1; i < digits.size() && !restNonZero; ++i) restNonZero = digits[i] != '0';
    digits.resize(count);
    const bool lastOdd = ((digits.back() - '0') & 1) != 0;
    const bool up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    if (!up) return 0;
    for (std::size_t i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return 0;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    return 1;
}

void RemoveTrailingZeros(std::string& fraction) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

}  // namespace

std::string GeneralNumberText(double value, int significantDigits) {
    if (significantDigits < 1 || significantDigits > 40) throw std::invalid_argument("significant digits out of range");
    if (std::isnan(value)) return "NAN";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "INF";
    if (value == 0) return sign + "0";

    ExactDecimal exact = ExactDecimalOf(std::fabs(value));
    int exponent = static_cast<int>(exact.digits.size()) - 1 + exact.lastDigitExponent;
    const auto count = static_cast<std::size_t>(significantDigits);
    exponent += RoundToDigits(exact.digits, count);
    const std::string& digits = exact.digits;

    if (exponent < -4 || exponent >= significantDigits) {
        std::string fraction = digits.substr(1);
        RemoveTrailingZeros(fraction);
        std::string text = sign + digits[0];
        if (!fraction.empty()) text += "." + fraction;
        const int magnitude = exponent < 0 ? -exponent : exponent;
        std::string exponentDigits = std::to_string(magnitude);
        if (exponentDigits.size() < 2) exponentDigits.insert(0, "0");
        return text + "E" + (exponent < 0 ? "-" : "+") + exponentDigits;
    }
    std::string whole, fraction;
    if (exponent >= 0) {
        whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    RemoveTrailingZeros(fraction);
    return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace pelmora::traydesk
