// Line output for script messages (stdout) and the host's own reports (stderr).
#pragma once

#include <string>

namespace pelmora::pagehost {

void PrintLine(const std::wstring& text);
void PrintErrorLine(const std::wstring& text);

}  // namespace pelmora::pagehost
