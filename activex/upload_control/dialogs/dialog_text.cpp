/*
 * Converts between the page's texts with separators and the NUL-separated lists of the file
 * dialogs.
 */
#include "activex/upload_control/dialogs/dialog_text.h"

#include <vector>

namespace pelmora {

std::wstring DialogFilter(const std::wstring& filter) {
    if (filter.empty()) return std::wstring();
    std::wstring items = filter;
    for (wchar_t& c : items)
        if (c == L'|' || c == L':') c = L'\0';
    items.append(2, L'\0');
    return items;
}

std::wstring TextBeforeNul(const std::wstring& buffer) { return buffer.substr(0, buffer.find(L'\0')); }

std::wstring JoinMultipleSelection(const std::wstring& buffer) {
    // Two NULs in a row end the list; without them the whole buffer is taken.
    const std::wstring list = buffer.substr(0, buffer.find(std::wstring(2, L'\0')));
    const size_t folderEnd = list.find(L'\0');
    if (folderEnd == std::wstring::npos) return list;  // one file: its full path

    std::wstring folder = list.substr(0, folderEnd);
    // A drive's root already ends in a backslash, so none is added to "C:\".
    if (folder.empty() || folder.back() != L'\\') folder += L'\\';
    std::wstring joined;
    size_t begin = folderEnd + 1;
    // After the last name `end` is the list's size and `begin` one more, which ends the loop.
    while (begin <= list.size()) {
        size_t end = list.find(L'\0', begin);
        if (end == std::wstring::npos) end = list.size();
        if (!joined.empty()) joined += L'|';
        joined += folder + list.substr(begin, end - begin);
        begin = end + 1;
    }
    return joined;
}

}  // namespace pelmora
