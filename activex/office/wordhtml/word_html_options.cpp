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
    o.dropVml = IsOn(optionText, L"opt1vml");
    o.dropAbsolutePositions = IsOn(optionText, L"opt1absolute");
    o.centreFormulas = IsOn(optionText, L"opt1eq");
    o.zeroNegativeLeftMargins = IsOn(optionText, L"opt1margin");
    o.dropBlankBlocks = IsOn(optionText, L"opt1space");
    o.unwrapOneDivision = IsOn(optionText, L"opt1grid");
    o.inlineStyles = IsOn(optionText, L"opt1css");
    o.showTableBorders = IsOn(optionText, L"opt1table");
    o.scrollingBody = IsOn(optionText, L"opt1overflow");
    o.keepImages = IsOn(optionText, L"opt2image");
    o.borderedTables = IsOn(optionText, L"opt2table");
    o.keepFormulas = IsOn(optionText, L"opt2eq");
    o.indentParagraphs = IsOn(optionText, L"opt2indent");
    o.paragraphsToBreaks = IsOn(optionText, L"opt2ptobr");
    o.dropEmptyRows = IsOn(optionText, L"opt2space");
    o.frameAtTextWidth = IsOn(optionText, L"pagewidth");
    o.frameWithMargins = IsOn(optionText, L"pagemargin");
    o.frameOnPaper = IsOn(optionText, L"pageeffect");
    o.scrollingFrame = IsOn(optionText, L"pagescroll");
    return o;
}

}  // namespace pelmora
