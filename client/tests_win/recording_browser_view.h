#pragma once
// The browser of the test build: a plain window that shows the last address it was given and
// appends every address, one UTF-8 line each, to a record file that the tests read.
#include <memory>
#include <string>

#include "client/browser_win/browser_view.h"

namespace pelmora::traydesk {

std::unique_ptr<BrowserView> CreateRecordingBrowserView(HWND parent, const std::wstring& recordPath);

}  // namespace pelmora::traydesk
