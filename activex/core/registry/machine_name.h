#pragma once
// The name of the computer whose registry the registry class reads and writes.
#include <string>

namespace pelmora {

// A name starts with the "\\" of a computer's name on the network, added when it lacks it; a name
// of nothing but backslashes, or nothing at all, clears the choice (the local registry). A
// computer's name may be one or two characters long ("VM"), so its length alone does not clear it.
std::wstring MachineName(const std::wstring& name);

}  // namespace pelmora
