#pragma once
// The presentation converter: PowerPoint, or the WPS presentation program, saves a presentation
// in a picture format (one picture per slide in a folder of the work folder); the slides are
// resized to a width on request and each gets its image tag.
#include <string>

namespace pelmora {

class PresentationSlides {
public:
    // True with one image tag per slide in `html`. False with the thread's error text naming the
    // failed step ("CreateObject:", "Open:" with the program's description, "NoMatchFile",
    // "NoFoundKey") and `html` empty. Options: "imgtype", "api", "tw". A slide that cannot be
    // resized keeps its full-size picture in its tag.
    bool PPT2Images(const std::wstring& file, const std::wstring& options, std::wstring& html);
};

}  // namespace pelmora
