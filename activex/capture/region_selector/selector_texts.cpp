/*
 * Picks the hint by language and selection state, and formats the size label, keeping no state
 * between calls.
 */
#include "activex/capture/region_selector/selector_texts.h"

namespace pelmora {

std::wstring SelectorHint(const std::wstring& languageCode, bool selected) {
    // The match is exact and case-sensitive, so "ZH-CN" gets the English text. The escapes keep
    // these literals independent of the encoding the source is read in.
    if (languageCode == L"zh-cn") {
        return selected ? L"\u53CC\u51FB\u5DE6\u952E\u5B8C\u6210\u622A\u56FE\r\n"
                          L"\u6309\u53F3\u952E\u91CD\u9009\u622A\u56FE\u533A\u57DF"
                        : L"\u6309\u4F4F\u5DE6\u952E\u4E0D\u653E\u9009\u62E9\u622A\u56FE\u533A\u57DF\r\n"
                          L"\u6309\u53F3\u952E\u9000\u51FA";
    }
    if (languageCode == L"zh-tw") {
        return selected ? L"\u6309\u5169\u4E0B\u5DE6\u9375\u5B8C\u6210\u622A\u5716\r\n"
                          L"\u6309\u53F3\u9375\u91CD\u9078\u622A\u5716\u5340\u57DF"
                        : L"\u6309\u4F4F\u5DE6\u9375\u4E0D\u653E\u9078\u64C7\u622A\u5716\u5340\u57DF\r\n"
                          L"\u6309\u53F3\u9375\u9000\u51FA";
    }
    return selected ? L"double left-click to finish\r\nright-click to cancel"
                    : L"left-click and drag to select the region\r\nright-click to cancel";
}

// Both numbers are printed as they come, with no range check: 0 and 0 give "0x0", and a negative
// number keeps its minus sign.
std::wstring SelectionSizeCaption(int width, int height) {
    return std::to_wstring(width) + L"x" + std::to_wstring(height);
}

}  // namespace pelmora
