/*
 * Builds a small hidden window tree and compares the windows a search returns, including their
 * order, with the expected handles. The class name made for the test keeps other windows out of
 * the results, even when the search covers the whole desktop. The tree has to live through all the
 * searches, since the table holds its raw handles.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "activex/capture/window_search_win/window_search.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "tests/support/unique_name.h"

using namespace pelmora;

namespace {

// A hidden top-level window with a child and a grandchild, all of a class only this test uses.
class Tree {
public:
    Tree() : className_(pelmora::testing::UniqueTestName()) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className_.c_str();
        ThrowLastErrorIf(!RegisterClassW(&windowClass), L"RegisterClassW");
        // Made from the top down, because a child window needs an existing parent.
        top_.reset(Make(L"top frame", WS_OVERLAPPEDWINDOW, nullptr, 0));
        child_ = Make(L"child 1", WS_CHILD, top_.get(), 42);
        grandchild_ = Make(L"\u622A\u5C4F 2", WS_CHILD, child_, 7);
    }
    ~Tree() {
        // Destroying the top window destroys the two below it as well. This must come first: a
        // class cannot be unregistered while a window of it exists.
        top_.reset();
        UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    }
    const std::wstring& ClassName() const { return className_; }
    HWND Top() const { return top_.get(); }
    HWND Child() const { return child_; }
    HWND Grandchild() const { return grandchild_; }

private:
    HWND Make(const wchar_t* title, DWORD style, HWND parent, int id) {
        // For a child window the menu argument carries the identifier, here 42 or 7. For the top
        // window it is a real menu handle, and 0 means none.
        return ThrowLastErrorIfNull(
            CreateWindowExW(0, className_.c_str(), title, style, 0, 0, 50, 50, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr),
            L"CreateWindowExW");
    }

    std::wstring className_;
    UniqueWindow top_;
    // Plain handles without ownership; they end with top_.
    HWND child_ = nullptr;
    HWND grandchild_ = nullptr;
};

}  // namespace

TEST(WindowSearch, DescendantsComeBeforeTheirAncestors) {
    Tree tree;
    // An empty id sets no condition, while 0 is a value to compare, so the two give different
    // results for the top window. The last row shows that the start window itself is not among the
    // results.
    struct Case {
        const char* what;
        HWND start;
        std::wstring title;
        std::optional<int32_t> id;
        std::vector<HWND> found;
    } const cases[] = {
        {"every window of the class", nullptr, L"*", std::nullopt, {tree.Grandchild(), tree.Child(), tree.Top()}},
        {"by title", nullptr, L"child #", std::nullopt, {tree.Child()}},
        {"a wide title", nullptr, L"\u622A\u5C4F ?", std::nullopt, {tree.Grandchild()}},
        {"by identifier", nullptr, L"*", 42, {tree.Child()}},
        {"a top-level window has no identifier", nullptr, L"*", 0, {}},
        {"below a start window", tree.Child(), L"*", std::nullopt, {tree.Grandchild()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingWindows(c.start, c.title, tree.ClassName(), c.id), c.found) << c.what;
    // One letter more in the class pattern finds nothing, as the whole class name must match.
    EXPECT_TRUE(FindMatchingWindows(nullptr, L"*", tree.ClassName() + L"x").empty());
}
