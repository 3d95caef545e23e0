/*
 * Turns option text and file names into what a presentation export needs, without touching a
 * program or the disk. The options choose the programs and the target width. The save target and
 * the slide folder are built from the same work folder and time stamp, so they belong together.
 * The prefix found in one exported name then gives the name of any slide by its number.
 */
#include "activex/office/presentation/presentation_files.h"

#include "activex/core/general/numbers.h"
#include "activex/core/general/option_string.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

namespace {

const wchar_t kPowerPoint[] = L"PowerPoint.Application";
const wchar_t kWpsPresentation[] = L"WPP.Application";

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::vector<std::wstring> PresentationPrograms(const std::wstring& optionText) {
    const std::wstring api = GetOption(optionText, L"api", L"");
    if (api == L"2") return {kWpsPresentation};
    // The order matters: the first entry is the one to try first.
    if (api == L"0") return {kPowerPoint, kWpsPresentation};
    return {kPowerPoint};
}

int32_t TargetWidth(const std::wstring& optionText) {
    const auto number = ParseAutomationNumber(GetOption(optionText, L"tw", L""));
    int32_t width = 0;
    // Text that is no number and a number that does not fit 32 bits both end as 0, which means no
    // resizing.
    if (!number || RoundToInt32(*number, width) != IntConversion::Ok) return 0;
    return width;
}

int32_t PresentationSaveFormat(const std::wstring& pictureType) {
    // The comparison is exact, so "PNG" falls through to 17.
    if (pictureType == L"gif") return 16;
    if (pictureType == L"png") return 18;
    return 17;
}

std::wstring PresentationSaveTarget(const std::wstring& workFolder, const std::wstring& timeStamp,
                                    const std::wstring& pictureType) {
    return workFolder + timeStamp + L"." + pictureType;
}

std::wstring SlideFolder(const std::wstring& workFolder, const std::wstring& timeStamp) {
    // The closing backslash is needed because the image names are appended directly.
    return workFolder + timeStamp + L"\\";
}

std::optional<std::wstring> SlidePrefix(const std::wstring& firstListedName) {
    // The five characters are the digit 1, the dot and a three-letter type. "Slide11.png" is cut
    // to "Slide1" and then, without its digits, to "Slide"; "11.png" leaves nothing and gives no
    // prefix.
    if (firstListedName.size() <= 5) return std::nullopt;
    std::wstring prefix = firstListedName.substr(0, firstListedName.size() - 5);
    while (!prefix.empty() && IsDecimalDigit(prefix.back())) prefix.pop_back();
    if (prefix.empty()) return std::nullopt;
    return prefix;
}

std::wstring SlideImageName(const std::wstring& slideFolder, const std::wstring& prefix, int32_t slideNumber,
                            const std::wstring& pictureType) {
    // The number is not padded: slide 10 is "Slide10.png", not "Slide010.png".
    return slideFolder + prefix + std::to_wstring(slideNumber) + L"." + pictureType;
}

std::wstring ResizedSlideImageName(const std::wstring& slideFolder, const std::wstring& prefix, int32_t slideNumber,
                                   const std::wstring& pictureType) {
    // The "s" keeps the resized picture from overwriting the exported one: "Slide3s.png" lies
    // beside "Slide3.png".
    return slideFolder + prefix + std::to_wstring(slideNumber) + L"s." + pictureType;
}

std::wstring OfficeWindowClasses(const std::wstring& fileType) {
    static const struct {
        const wchar_t* type;
        const wchar_t* classes;
    } table[] = {{L"doc", L"OpusApp"},
                 {L"xls", L"XlMain"},
                 {L"ppt", L"PP9FrameClass|PP10FrameClass|PP11FrameClass|PP12FrameClass|PPTFrameClass"},
                 {L"wps", L"TfmMain.UnicodeClass|QWidget"},
                 {L"et", L"TfmMain.UnicodeClass|QWidget"},
                 {L"dps", L"TfmMain.UnicodeClass|QWidget"},
                 {L"vsd", L"VISIOA"}};
    for (const auto& entry : table) {
        // The whole type has to match, so "DOC" is found but "docx" is not.
        if (EqualsIgnoringCase(fileType, entry.type)) return entry.classes;
    }
    return L"";
}

}  // namespace pelmora
