#pragma once
// Names of clipboard formats and the name-prefix test used to tell which office suite copied.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

// The fixed name of a predefined format number 1..17 ("Text", "Bitmap Picture", ...; "" for
// 6, 16 and 17); nullopt for every other number, which the system's registry of names answers.
std::optional<std::wstring> PredefinedFormatName(uint32_t formatId);

// True when some name begins with `prefix`, case ignored.
bool HasFormatNamePrefix(const std::vector<std::wstring>& names, const std::wstring& prefix);

}  // namespace pelmora
