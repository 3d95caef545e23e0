#pragma once
// The embedded browser as the main window uses it: a hidden child of the window that can be
// shown, sized and told to open an address. The program hosts the system's WebBrowser control;
// the tests put a stand-in that records the addresses in its place.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace pelmora::traydesk {

class BrowserView {
public:
    virtual ~BrowserView() = default;
    // Starts loading `url`; throws WinError when the browser refuses it. The outcome of the load
    // is the page's.
    virtual void Navigate(const std::wstring& url) = 0;
    virtual void Show(bool visible) = 0;
    // Places the browser at `area`, in the client coordinates of its parent.
    virtual void Resize(const RECT& area) = 0;
    // Gives the browser a keyboard message before the window does (Tab, its shortcuts); true when
    // the browser used it.
    virtual bool TranslateKeyboard(MSG& message) = 0;
};

// Creates the browser as a hidden child filling the client area of `parent`; throws WinError
// when it cannot.
using BrowserFactory = std::function<std::unique_ptr<BrowserView>(HWND parent)>;

}  // namespace pelmora::traydesk
