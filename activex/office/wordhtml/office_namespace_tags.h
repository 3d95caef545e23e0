#pragma once
// Opening and closing tags of the Office namespaces v:, o: and x:, removed in one pass.
#include <string>

namespace pelmora {

// Every tag whose name is "v:", "o:" or "x:" and a letter or more removed (its content stays), as
// the ignore-case pattern `</?[vox]:[a-z]+[^>]*?>` does.
std::wstring RemoveOfficeNamespaceTags(const std::wstring& text);

}  // namespace pelmora
