#pragma once
// Office writes each picture of a copied selection twice: as a VML shape inside a VML block
// ("<!--[if gte vml 1]>...<![endif]-->") and, right after it, as a picture fallback
// ("<![if !vml]>...<![endif]>") holding an image tag of the same picture. When the selection
// carries image tags the paste rule drops the shapes; their pictures must then come from the
// fallbacks, whatever the options say about VML blocks and fallbacks.
#include <string>

namespace pelmora {

// When the body holds an image tag: every VML block that holds a whole shape goes, and the
// picture fallback that follows it (white space between) loses its markers and keeps its content.
// A VML block runs to its first "<![endif]-->"; a whole shape is what `<v:shape(?=\s)[^>]*?>
// [\s\S]*?</v:shape>` matches inside it; a fallback holds at least one character up to its first
// "<![endif]>". Without an image tag the body comes back unchanged.
std::wstring KeepFallbacksOfPastedShapes(const std::wstring& body);

}  // namespace pelmora
