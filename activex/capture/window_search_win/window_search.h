#pragma once
// Every window below `start` (the desktop when null) whose title and class name match the
// patterns (see title_pattern.h) and, when `id` is given, whose window identifier equals it.
//
// The tree is read first and matched afterwards, without pumping messages meanwhile, so the
// result is one snapshot and no handler of the calling thread runs during the search. Order:
// depth first, siblings from the top of the z-order, each window's descendants before itself.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

std::vector<HWND> FindMatchingWindows(HWND start, const std::wstring& titlePattern, const std::wstring& classPattern,
                                      std::optional<int32_t> id = std::nullopt);

}  // namespace pelmora
