#pragma once
// Comments without a ">" inside, removed in one pass.
#include <string>

namespace pelmora {

// Every "<!--", text without ">", "-->" removed, as the ignore-case pattern `<!--[^>]*?-->` does.
std::wstring RemoveSimpleComments(const std::wstring& text);

}  // namespace pelmora
