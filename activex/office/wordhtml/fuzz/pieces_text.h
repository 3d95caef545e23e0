// What the differential fuzz targets of the Word clean-up share: a text spelled from the fuzzer's
// bytes as a sequence of pieces, and the reference pattern's answer where the engine gives one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "activex/core/regex/reg_exp_error.h"

namespace pelmora::test {

// Each byte picks one piece; the text stops growing at `limit` characters so one run stays short
// (a reference pattern that backtracks far within one tag wants a lower limit than 4000).
template <size_t N>
std::wstring TextFromPieces(const uint8_t* data, size_t size, const wchar_t* const (&pieces)[N], size_t limit = 4000) {
    std::wstring text;
    for (size_t i = 0; i < size && text.size() < limit; ++i) text += pieces[data[i] % N];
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

// Stops the run (a finding) when the one-pass step and its reference pattern give different
// texts; a pattern the engine gives up on proves nothing.
template <typename Ours, typename Reference>
void AgreeOrAbort(const std::wstring& text, Ours ours, Reference reference) {
    const auto expected = ReferenceAnswer([&] { return reference(text); });
    if (expected && ours(text) != *expected) std::abort();
}

}  // namespace pelmora::test
