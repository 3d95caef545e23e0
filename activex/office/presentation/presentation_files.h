#pragma once
// Options, names and the slide prefix of the presentation converter: the pure-text half of
// turning a presentation into one picture per slide.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

// The programs tried for "api": "1" (and anything else) PowerPoint only, "2" the WPS
// presentation program only, "0" PowerPoint and then WPS.
std::vector<std::wstring> PresentationPrograms(const std::wstring& optionText);

// "tw": a number rounded to a 32-bit integer (halves to even), else 0. Above 0 asks for slides
// resized to that width.
int32_t TargetWidth(const std::wstring& optionText);

// The presentation program's save-as format for a picture type: "gif" 16, "png" 18, else 17 (jpg).
int32_t PresentationSaveFormat(const std::wstring& pictureType);

// workFolder + time stamp + "." + type: saving there makes the program write the slide folder
// workFolder + time stamp + "\" with one picture per slide.
std::wstring PresentationSaveTarget(const std::wstring& workFolder, const std::wstring& timeStamp,
                                    const std::wstring& pictureType);
std::wstring SlideFolder(const std::wstring& workFolder, const std::wstring& timeStamp);

// The part of the exported names before the slide number, from the first name that ends in
// "1." + type (it may be slide 1, 11, 21 ...): the name without its last five characters and
// without trailing digits. None when nothing is left.
std::optional<std::wstring> SlidePrefix(const std::wstring& firstListedName);

// slideFolder + prefix + number + "." + type, and the resized picture beside it (number + "s.").
std::wstring SlideImageName(const std::wstring& slideFolder, const std::wstring& prefix, int32_t slideNumber,
                            const std::wstring& pictureType);
std::wstring ResizedSlideImageName(const std::wstring& slideFolder, const std::wstring& prefix, int32_t slideNumber,
                                   const std::wstring& pictureType);

// Main-window class names of the office programs for a file type ("doc", "ppt", "dps" ...,
// any case), "|" between them; "" for an unknown type.
std::wstring OfficeWindowClasses(const std::wstring& fileType);

}  // namespace pelmora
