/*
 * Picks a fixed set of texts by an exact, case-sensitive match, so "zh-CN" gets the English one.
 */
#include "activex/capture/prompt/prompt_texts.h"

namespace pelmora {

PromptTexts PromptTextsFor(const std::wstring& languageCode) {
    if (languageCode == L"zh-cn")
        return {L"\u622A\u5C4F", L"\u8BF7\u5C06\u60A8\u8981\u622A\u53D6\u7684\u7A97\u53E3\u8C03\u5230\u6700\u524D",
                L"\u5F00\u59CB\u622A\u5C4F", std::nullopt};
    if (languageCode == L"zh-tw")
        return {L"\u622A\u5C4F", L"\u8ACB\u5C07\u60A8\u8981\u622A\u53D6\u7684\u8996\u7A97\u8ABF\u5230\u6700\u524D",
                L"\u958B\u59CB\u622A\u5C4F", std::nullopt};
    // The box spans y 32 to 60, which ends just above the prompt's start button at y 64.
    return {L"Capture", L"Bring the window you want to capture to the front.", L"Capture", PixelBox{16, 32, 222, 28}};
}

}  // namespace pelmora
