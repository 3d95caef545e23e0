#pragma once
// The notification-area tip fits its fixed field.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelmora::traydesk {

// `text` cut so that it and its terminating NUL fit `capacity` characters; a cut never leaves
// half of a surrogate pair at the end.
std::wstring FitTipText(std::wstring_view text, std::size_t capacity);

}  // namespace pelmora::traydesk
