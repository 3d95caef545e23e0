#include "activex/office/wordhtml/word_html_options.h"

#include "activex/core/general/option_string.h"

namespace pelmora {

namespace {
bool IsOn(const std::wstring& optionText, const wchar_t* key) {
    return GetOption(optionText, key, L"", L";", L":") == L"1";
}
}  // namespace

WordHtmlOptions ReadWordHtmlOptions(const std::wstring& optionText) {
    WordHtmlOptions o;
    o.formatted = IsOn(optionText, L"optimizemode");
    o.opt1vml = IsOn(optionText, L"opt1vml");
    o.opt1absolute = IsOn(optionText, L"opt1absolute");
    o.opt1eq = IsOn(optionText, L"opt1eq");
    o.opt1margin = IsOn(optionText, L"opt1margin");
    o.opt1space = IsOn(optionText, L"opt1space");
    o.opt1grid = IsOn(optionText, L"opt1grid");
    o.opt1css = IsOn(optionText, L"opt1css");
    o.opt1table = IsOn(optionText, L"opt1table");
    o.opt1overflow = IsOn(optionText, L"opt1overflow");
    o.opt2image = IsOn(optionText, L"opt2image");
    o.opt2table = IsOn(optionText, L"opt2table");
    o.opt2eq = IsOn(optionText, L"opt2eq");
    o.opt2indent = IsOn(optionText, L"opt2indent");
    o.opt2ptobr = IsOn(optionText, L"opt2ptobr");
    o.opt2space = IsOn(optionText, L"opt2space");
    o.pagewidth = IsOn(optionText, L"pagewidth");
    o.pagemargin = IsOn(optionText, L"pagemargin");
    o.pageeffect = IsOn(optionText, L"pageeffect");
    o.pagescroll = IsOn(optionText, L"pagescroll");
    return o;
}

}  // namespace pelmora
