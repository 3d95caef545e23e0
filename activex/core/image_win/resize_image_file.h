#pragma once
// A picture file scaled into a second file, as the presentation import resizes its slides.
#include <cstdint>
#include <string>

namespace pelmora {

// Loads `source`, draws it at width x height (-1 for one side: from the other side and the
// picture's proportions) and writes it to `destination` in the source's format: JPEG at quality
// 70, PNG, GIF (GIF bytes, never a bitmap under a ".gif" name), and any other picture as the copy's
// own format (BMP). True only when the destination file was written whole; on false nothing is
// left under its name.
bool ResizeImageFile(const std::wstring& source, const std::wstring& destination, int32_t width, int32_t height);

}  // namespace pelmora
