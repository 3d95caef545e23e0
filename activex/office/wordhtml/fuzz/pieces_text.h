// What the differential fuzz targets of the Word clean-up share: a text spelled from the fuzzer's
// bytes as a sequence of pieces, and the reference pattern's answer where the engine gives one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "activex/core/regex/reg_exp_error.h"

namespace pelmora::test {

// Each byte picks one piece; the text stops growing at 4000 characters so one run stays short.
template <size_t N>
std::wstring TextFromPieces(const uint8_t* data, size_t size, const wchar_t* const (&pieces)[N]) {
    std::wstring text;
    for (size_t i = 0; i < size && text.size() < 4000; ++i) text += pieces[data[i] % N];
    return text;
}

// The pattern engine gives up on some texts (its complexity bound): then there is nothing to
// compare with, while the one-pass step answers all the same.
template <typename Reference>
std::optional<std::wstring> ReferenceAnswer(Reference reference) {
    try {
        return reference();
    } catch (const RegExpError&) {
        return std::nullopt;
    }
}

}  // namespace pelmora::test
