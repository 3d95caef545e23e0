/*
 * Decodes UTF-8 in one pass, one character or ill-formed sequence per turn of the loop. The lead
 * byte sets the length and the lowest value allowed; the following bytes add six bits each, and
 * Append writes the result as one or two wide characters. No input fails: bad bytes become
 * replacement characters and decoding goes on behind them.
 */
#include "activex/core/clipboard/utf8_text.h"

namespace pelmora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Append(std::wstring& text, char32_t code) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (code > 0xFFFF) {
            code -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (code >> 10));
            text += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
            return;
        }
    }
    text += static_cast<wchar_t>(code);
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::wstring Utf8ToText(const std::string& bytes) {
    std::wstring text;
    // Enough for any input: no sequence gives more wide characters than it has bytes.
    text.reserve(bytes.size());
    size_t i = 0;
    const size_t size = bytes.size();
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        size_t length;
        char32_t code;
        char32_t lowest;  // below this the form is overlong
        // C0 and C1 could only start overlong forms and F5 upward only values above U+10FFFF, so
        // they fall to the last branch with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, lowest = 0x10000;
        } else {
            Append(text, kReplacement);
            ++i;
            continue;
        }
        size_t taken = 1;
        bool valid = true;
        for (; taken < length; ++taken) {
            if (i + taken >= size || !IsContinuation(static_cast<unsigned char>(bytes[i + taken]))) {
                valid = false;
                break;
            }
            code = (code << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
            // Reject as soon as the second byte shows an overlong, surrogate or too-large form.
            if (taken == 1) {
                // With 6 * (length - 2) bits still to come, the limits are shifted down to match.
                // F4 90 gives 0x110 against a maximum of 0x10F, and ED A0 gives 0x360, the first
                // surrogate value.
                const char32_t partialLow = lowest >> (6 * (length - 2));
                const char32_t maxPartial = 0x10FFFF >> (6 * (length - 2));
                const bool surrogate = length == 3 && code >= (0xD800 >> 6) && code <= (0xDFFF >> 6);
                if ((code < partialLow && length > 2) || code > maxPartial || surrogate) {
                    valid = false;
                    break;
                }
            }
        }
        if (!valid || code < lowest) {
            Append(text, kReplacement);
            i += taken;  // the maximal part that could have started a character
            continue;
        }
        Append(text, code);
        i += length;
    }
    return text;
}

}  // namespace pelmora
