#pragma once
// VML shapes of a pasted selection, each rule in one pass.
#include <string>

namespace pelmora {

// Shape types removed, as the ignore-case pattern `<v:shapetype[^>]*?>[\s\S]*?</v:shapetype>` does.
std::wstring RemoveShapeTypes(const std::wstring& body);

// Shapes removed, as `<v:shape(?=\s)[^>]*?>[\s\S]*?</v:shape>` does.
std::wstring RemoveShapes(const std::wstring& body);

// Each shape with a width, a height and image data replaced by an image tag of that data, as
//   <v:shape(?=\s)[^>]*?(width:[^>;'"]+)[^>]*?(height:[^>;'"]+)[^>]*?>[\s\S]*?
//   <v:imagedata[^>]*?\ssrc\s*=\s*"([^>"]+?)"[^>]*?>[\s\S]*?</v:shape>
// replaced by `<img border=0 src="$3" style="$1;$2">` does (one pattern, cut in two here).
std::wstring ShapesToImageTags(const std::wstring& body);

}  // namespace pelmora
