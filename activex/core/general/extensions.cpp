/*
 * Decides whether a file passes the page's filters by extension, size and name. The text
 * comparisons lower-case both sides first, and HasExtension gets its extension from GetExtension.
 */
#include "activex/core/general/extensions.h"

#include "activex/core/general/text_functions.h"

namespace pelmora {

std::wstring GetExtension(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? L"" : path.substr(dot + 1);
}

bool HasExtension(const std::wstring& path, const std::wstring& extensionList) {
    const std::wstring extension = ToLowerText(GetExtension(path));
    if (extension.empty()) return false;
    for (const std::wstring& entry : SplitText(ToLowerText(extensionList), L"|"))
        if (TrimSpaces(entry) == extension) return true;  // an empty entry never equals the extension
    return false;
}

bool FitsSizeLimit(uint64_t bytes, int32_t limitKb) {
    // Dividing as double keeps the fraction: 1025 bytes are about 1.001 KB and fail a limit of 1,
    // which whole-number division would let through.
    return static_cast<double>(bytes) / 1024.0 <= static_cast<double>(limitKb);
}

bool NameMatchesFilter(const std::wstring& name, const std::wstring& prefix, const std::wstring& suffix) {
    const std::wstring lowerName = ToLowerText(name);
    if (!prefix.empty() &&
        (name.size() < prefix.size() || lowerName.compare(0, prefix.size(), ToLowerText(prefix)) != 0))
        return false;
    // The length test must come first, as the unsigned subtraction would wrap around for a suffix
    // longer than the name.
    if (!suffix.empty() && (name.size() < suffix.size() ||
                            lowerName.compare(name.size() - suffix.size(), suffix.size(), ToLowerText(suffix)) != 0))
        return false;
    return true;
}

}  // namespace pelmora
