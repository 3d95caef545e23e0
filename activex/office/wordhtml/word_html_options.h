#pragma once
// The options of the Word and the spreadsheet HTML clean-up; only the value "1" switches one on.
// Each pipeline reads the options it knows: those marked "sheets" act on spreadsheets only, those
// marked "Word" on documents only.
#include <string>

namespace pelmora {

// Each field is one key of the option string. "Formatted" and "plain" name the mode a field acts
// in; the "page frame" fields act in both modes, and only with frameAtTextWidth.
struct WordHtmlOptions {
    // "optimizemode": keep the formatting; off: plain mode
    bool formatted = false;
    // "opt1vml": formatted: VML and its style rules go, the picture fallbacks stay
    bool dropVml = false;
    // "opt1absolute": formatted: "position:absolute" leaves style attributes
    bool dropAbsolutePositions = false;
    // "opt1eq": formatted: formula pictures centred vertically on the line
    bool centreFormulas = false;
    // "opt1margin": formatted: negative left margins and offsets become 0
    bool zeroNegativeLeftMargins = false;
    // "opt1space": formatted: blank paragraphs (Word), rows of blank cells (sheets) go
    bool dropBlankBlocks = false;
    // "opt1grid": formatted: a body that is one division is unwrapped
    bool unwrapOneDivision = false;
    // "opt1css": formatted: the style block moves into style attributes
    bool inlineStyles = false;
    // "opt1table": formatted, sheets: the tables' borders are shown
    bool showTableBorders = false;
    // "opt1overflow": formatted, sheets: the body scrolls in a division
    bool scrollingBody = false;
    // "opt2image": plain: image tags stay
    bool keepImages = false;
    // "opt2table": plain: tables stay (Word) with a collapsed border
    bool borderedTables = false;
    // "opt2eq": plain: formula pictures centred, sub and sup tags stay (Word)
    bool keepFormulas = false;
    // "opt2indent": plain: paragraphs get a first-line indent of 2em (Word)
    bool indentParagraphs = false;
    // "opt2ptobr": plain: paragraph tags become line breaks (Word)
    bool paragraphsToBreaks = false;
    // "opt2space": plain, sheets: rows of empty cells go
    bool dropEmptyRows = false;
    // "pagewidth": page frame: the body centred in a table of the text width
    bool frameAtTextWidth = false;
    // "pagemargin": page frame: the page width, the margins as padding
    bool frameWithMargins = false;
    // "pageeffect": page frame: set on a sheet of paper with a shadow border
    bool frameOnPaper = false;
    // "pagescroll": page frame: wrapped in a division that scrolls
    bool scrollingFrame = false;
};

WordHtmlOptions ReadWordHtmlOptions(const std::wstring& optionText);

}  // namespace pelmora
