/*
 * Turns the option string into a set of flags by looking up each key on its own. No flag depends
 * on another here: "pagemargin" is set even without "pagewidth", and the pipeline decides which
 * combinations have an effect.
 */
#include "activex/office/wordhtml/word_html_options.h"

#include "activex/core/general/option_string.h"

namespace pelmora {

namespace {
// The value must equal "1" as text, so "true" or "01" leaves the option off.
bool IsOn(const std::wstring& optionText, const wchar_t* key) {
    return GetOption(optionText, key, L"", L";", L":") == L"1";
}
}  // namespace

// For "optimizemode:1;pagewidth:1" only formatted and frameAtTextWidth become true. Keys that are
// not looked up here are ignored without an error.
WordHtmlOptions ReadWordHtmlOptions(const std::wstring& optionText) {
    WordHtmlOptions options;
    options.formatted = IsOn(optionText, L"optimizemode");
    options.dropVml = IsOn(optionText, L"opt1vml");
    options.dropAbsolutePositions = IsOn(optionText, L"opt1absolute");
    options.centreFormulas = IsOn(optionText, L"opt1eq");
    options.zeroNegativeLeftMargins = IsOn(optionText, L"opt1margin");
    options.dropBlankBlocks = IsOn(optionText, L"opt1space");
    options.unwrapOneDivision = IsOn(optionText, L"opt1grid");
    options.inlineStyles = IsOn(optionText, L"opt1css");
    options.showTableBorders = IsOn(optionText, L"opt1table");
    options.scrollingBody = IsOn(optionText, L"opt1overflow");
    options.keepImages = IsOn(optionText, L"opt2image");
    options.borderedTables = IsOn(optionText, L"opt2table");
    options.keepFormulas = IsOn(optionText, L"opt2eq");
    options.indentParagraphs = IsOn(optionText, L"opt2indent");
    options.paragraphsToBreaks = IsOn(optionText, L"opt2ptobr");
    options.dropEmptyRows = IsOn(optionText, L"opt2space");
    options.frameAtTextWidth = IsOn(optionText, L"pagewidth");
    options.frameWithMargins = IsOn(optionText, L"pagemargin");
    options.frameOnPaper = IsOn(optionText, L"pageeffect");
    options.scrollingFrame = IsOn(optionText, L"pagescroll");
    return options;
}

}  // namespace pelmora
