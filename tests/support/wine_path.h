#pragma once
// Host paths as the Windows tests see them: Wine shows the host's root as drive Z:, so the build
// tree, the source tree and the programs the tests start are reached through it.
#include <algorithm>
#include <string>

#include "common/win/win_text.h"

namespace pelmora::testing {

// "/a/b c" -> "Z:\a\b c".
inline std::wstring WinePath(std::wstring hostPath) {
    std::replace(hostPath.begin(), hostPath.end(), L'/', L'\\');
    return L"Z:" + hostPath;
}

// The same for a path in the host's UTF-8 (the build's definitions, such as a program's path).
inline std::wstring WinePath(const std::string& hostPath) { return WinePath(Utf8ToWide(hostPath)); }

}  // namespace pelmora::testing
