#include "activex/capture/window_search_win/window_search.h"

#include "activex/capture/window_search/title_pattern.h"

namespace pelmora {

namespace {

// Children of `parent`, top of the z-order first.
std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The tree below `parent`, each window after its descendants. The handles are read first and
// matched afterwards; a window that goes away meanwhile reads as an empty title and class.
void CollectTree(HWND parent, std::vector<HWND>& order, int depth) {
    if (depth > 256) return;  // a window tree is never this deep; stops a cycle of re-parented windows
    for (HWND child : ChildrenOf(parent)) {
        CollectTree(child, order, depth + 1);
        order.push_back(child);
    }
}

std::wstring WindowTitle(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);  // 0 for no title or a window that is gone: both read as ""
    return text;
}

std::wstring WindowClass(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);  // 0 for a window that is gone: reads as ""
    return name;
}

}  // namespace

std::vector<HWND> FindMatchingWindows(HWND start, const std::wstring& titlePattern, const std::wstring& classPattern,
                                      std::optional<int32_t> id) {
    std::vector<HWND> tree;
    CollectTree(start ? start : GetDesktopWindow(), tree, 0);
    std::vector<HWND> matches;
    for (HWND window : tree) {
        if (!MatchesTitlePattern(WindowTitle(window), titlePattern)) continue;
        if (!MatchesTitlePattern(WindowClass(window), classPattern)) continue;
        if (id) {
            // Only a child window has an identifier; a top-level window's field holds its menu.
            if (!GetParent(window)) continue;
            if (static_cast<int32_t>(GetWindowLongPtrW(window, GWLP_ID)) != *id) continue;
        }
        matches.push_back(window);
    }
    return matches;
}

}  // namespace pelmora
