#pragma once
// Clean-up steps as the single patterns they were first built as: the reference the one-pass
// forms are checked against, in the tests and in the differential fuzz targets. Slow on long
// texts (see the one-pass forms); never used by the clean-up itself.
#include <string>
#include <vector>

#include "activex/core/regex/reg_exp.h"

namespace pelmora::test {

// Smart-tag elements replaced by their content.
inline std::wstring UnwrapSmartTagsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<(st[0-9]+:\w+)[^>]*?>([\s\S]+?)</\1>)", L"$2");
}

// The first negative value of a left property in each tag's style set to 0.
inline std::wstring SetNegativeLeftToZeroByPattern(const std::wstring& text, const std::wstring& property) {
    return RegReplace(text, LR"((<\w+[^>]*?\sstyle=[^>]*?))" + property + LR"(:\s*?-[0-9\.]+([^>]*?>))",
                      L"$1" + property + L":0$2");
}

// Office-only declarations taken out of style attributes quoted with ' (or " when `doubleQuoted`).
inline std::wstring RemoveOfficeDeclarationsByPattern(const std::wstring& text, bool doubleQuoted) {
    return doubleQuoted
               ? RegReplaceAll(text, LR"((<\w+\s+[^>]*?style="[^">]*?)(mso-[\w\-]+:[^;">]+;?)+([^">]*?"[^>]*?>))",
                               L"$1$3")
               : RegReplaceAll(text, LR"((<\w+\s+[^>]*?style='[^'>]*?)(mso-[\w\-]+:[^;'>]+;?)+([^'>]*?'[^>]*?>))",
                               L"$1$3");
}

// The first language attribute of each tag removed.
inline std::wstring RemoveLangAttributesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<\w+[^>]*?)\slang=[\w\-]+([^>]*?>))", L"$1$2");
}

// The first absolute positioning of each tag's style removed.
inline std::wstring RemoveAbsolutePositionsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<(\w[^>]*?style=[^>]*?)position:\s*?absolute([^>]*?)>)", L"<$1$2>");
}

// Plain mode's class, style, lang and v:shapes attributes removed, one pattern after the other.
inline std::wstring DropPlainAttributesByPattern(std::wstring b) {
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)class=\w*([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)style='[^<>']*'([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)style="[^<>"]*"([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)lang=[\w\-]*([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>))", L"$1$2");
    return b;
}

// Every tag that does not begin with one of the "|"-separated words removed.
inline std::wstring KeepOnlyTagsByPattern(const std::wstring& text, const std::wstring& words) {
    // A repeated look-ahead is one look-ahead; written once so every engine takes it.
    return RegReplace(text, L"<(?!(" + words + L"))[^>]*?>", L"");
}

// Runs of blanks inside tags shrunk to one, and a blank before ">" removed.
inline std::wstring TightenTagBlanksByPattern(const std::wstring& text) {
    const std::wstring b = RegReplaceAll(text, LR"((<\w[^>]*?)\s\s+([^>]*?>))", L"$1 $2");
    return RegReplace(b, LR"((<\w[^>]*?)\s>)", L"$1>");
}

// A tag pattern's step run on the text up to its last ">" only, the rest appended unchanged. The
// same result as on the whole text, since every match ends at a ">"; but the engine tries every
// way from each "<" through a rest with no ">" in it, which on a few hundred characters of tag
// pieces takes seconds.
template <typename Step>
std::wstring BeforeUnclosedTail(const std::wstring& text, Step step) {
    const size_t last = text.rfind(L'>');
    if (last == std::wstring::npos) return text;
    return step(text.substr(0, last + 1)) + text.substr(last + 1);
}

// Empty spans removed, also where removing one empties another.
inline std::wstring RemoveEmptySpansByPattern(const std::wstring& text) {
    return RegReplaceAll(text, LR"(<span[^>]*?></span>)", L"");
}

// The first empty style attribute of each tag removed.
inline std::wstring RemoveEmptyStyleAttributesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<\w+\s+[^>]*?)style=(['"])\s*?\2([^>]*?>))", L"$1$3");
}

// Paragraph marks that hold nothing but no-break spaces removed.
inline std::wstring RemoveEmptyParagraphMarksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<o:p>(&nbsp;)*</o:p>)", L"");
}

// The first picture after the start of a vertically centred paragraph centred too.
inline std::wstring CentreImagesOfMiddleParagraphsByPattern(const std::wstring& text) {
    return RegReplace(text,
                      LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                      LR"([\s\S]*?<img)(\s[^>]+?>[\s\S]*?</p>))",
                      LR"($1 style="vertical-align:middle;"$2)");
}

// White space before the ">" of a bare tag removed.
inline std::wstring RemoveBlanksBeforeBareTagEndByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<\w+)\s+>)", L"$1>");
}

// Empty paragraphs given a no-break space.
inline std::wstring FillEmptyParagraphsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<p(?=[\s\>])[^>]*?>)(</p>))", L"$1&nbsp;$2");
}

// Empty inline elements removed, also where removing one empties another.
inline std::wstring RemoveEmptyInlineElementsByPattern(const std::wstring& text) {
    return RegReplaceAll(text, LR"(<(span|font|b|strong|u|underline|i|a)(?=[\s\>])[^>]*?></\1>)", L"");
}

// The spreadsheet clean-up's steps as their patterns.

// Blocks between markers, removed (or unwrapped: `$1` of the pattern with one group).
inline std::wstring DropOfficeDocumentBlocksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<!--\[if gte mso [0-9]+\]>[\s\S]+?<!\[endif\]-->)", L"");
}
inline std::wstring DropConditionalOfficeCommentsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<!--\[if mso[^>]*?>[\s\S]*?<!\[endif\]-->)", L"");
}
inline std::wstring KeepPictureFallbacksByPattern(const std::wstring& text) {
    const std::wstring b = RegReplace(text, LR"(<!--\[if gte vml 1\]>[\s\S]+?<!\[endif\]-->)", L"");
    return RegReplace(b, LR"(<!\[if !vml\]>([\s\S]+?)<!\[endif\]>)", L"$1");
}
inline std::wstring DropPictureFallbacksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<!\[if !vml\]>[\s\S]+?<!\[endif\]>)", L"");
}
inline std::wstring RemoveNotExcelBlocksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<!--\[if !excel\]>[\s\S]*?<!\[endif\]-->)", L"");
}

// A step whose every match ends with `marker` (a pattern without groups) run on the text up to the
// end of the marker's last match only, the rest appended unchanged: the same result, since no
// match reaches past it, without the engine trying every way through a rest that holds none.
template <typename Step>
std::wstring BeforeLastMarker(const std::wstring& text, const std::wstring& marker, Step step) {
    const std::vector<RegExpMatch> markers = RegExecute(text, marker);
    if (markers.empty()) return text;
    const size_t end = markers.back().position + markers.back().value.size();
    return step(text.substr(0, end)) + text.substr(end);
}

// Pasted VML: shape types, then shapes dropped beside image tags or made image tags.
inline std::wstring ReplacePastedShapesByPattern(const std::wstring& text) {
    const std::wstring b = RegReplace(text, LR"(<v:shapetype[^>]*?>[\s\S]*?</v:shapetype>)", L"");
    if (RegTest(LR"(<img\s)", b)) return RegReplace(b, LR"(<v:shape(?=\s)[^>]*?>[\s\S]*?</v:shape>)", L"");
    return BeforeLastMarker(b, L"</v:shape>", [](const std::wstring& part) {
        return RegReplace(part,
                          LR"(<v:shape(?=\s)[^>]*?(width:[^>;'"]+)[^>]*?(height:[^>;'"]+)[^>]*?>[\s\S]*?)"
                          LR"re(<v:imagedata[^>]*?\ssrc\s*=\s*"([^>"]+?)"[^>]*?>[\s\S]*?</v:shape>)re",
                          LR"(<img border=0 src="$3" style="$1;$2">)");
    });
}

// Beside image tags: VML blocks holding a whole shape go, and the picture fallback after each is
// unwrapped. "Inside the block" is spelled out as characters that start no "<![endif]-->".
inline std::wstring KeepFallbacksOfPastedShapesByPattern(const std::wstring& text) {
    if (!RegTest(LR"(<img\s)", text)) return text;
    return RegReplace(text,
                      LR"(<!--\[if gte vml 1\]>(?:(?!<!\[endif\]-->)[\s\S])*?)"
                      LR"(<v:shape(?=\s)(?:(?!<!\[endif\]-->)[^>])*?>(?:(?!<!\[endif\]-->)[\s\S])*?</v:shape>)"
                      LR"((?:(?!<!\[endif\]-->)[\s\S])*?<!\[endif\]-->(\s*)(?:<!\[if !vml\]>([\s\S]+?)<!\[endif\]>)?)",
                      L"$1$2");
}

inline std::wstring RemoveSimpleCommentsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<!--[^>]*?-->)", L"");
}
inline std::wstring RemoveOfficeNamespaceTagsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(</?[vox]:[a-z]+[^>]*?>)", L"");
}

// Single attributes of tags.
inline std::wstring RemoveCellNumberValuesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<td\s[^>]*?)\sx:num="[0-9\.]+?"([^>]*?>))", L"$1$2");
}
inline std::wstring RemoveCellNumberMarksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<td\s[^>]*?)\sx:num>)", L"$1>");
}
inline std::wstring RemoveTableTextMarksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<table(?=\s)[^>]*?)\sx:str([^>]*?>))", L"$1$2");
}
inline std::wstring RemovePublishingMarksByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<div(?=\s)[^>]*?)\sx:publishsource="Excel"([^>]*?>))", L"$1$2");
}
inline std::wstring GiveTablesABorderByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((<table(?=\s)[^>]*?)\sborder=0([^>]*?>))", L"$1 border=1$2");
}
inline std::wstring GiveTablesACollapsedBorderByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(<table([^>]*?)\sborder=0([^>]*?)>)",
                      LR"(<table$1 border=1 style="border-collapse:collapse;"$2>)");
}
inline std::wstring RemoveShapeNamesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"re((<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>))re", L"$1$2");
}

// Rows of blank cells (white space and the ideographic space) or of empty cells.
inline std::wstring RemoveBlankRowsByPattern(const std::wstring& text, bool whiteSpaceCells) {
    return whiteSpaceCells ? RegReplace(text, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?>[\s\u3000]*?</td>\s*?)+?</tr>)", L"")
                           : RegReplace(text, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?></td>\s*?)+?</tr>)", L"");
}

// Style sheet steps.
inline std::wstring RemoveStyleTagsByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(</?style.*?>)", L"");
}
inline std::wstring RemoveSmartTagBehaviourRulesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"(st[0-9]+\\:\*\s*\{\s*behavior:url\(#ieooui\)[^\}]*?\})", L"");
}
inline std::wstring RemoveVmlBehaviourRulesByPattern(const std::wstring& text) {
    const std::wstring s = RegReplace(text, LR"([\w]+\\:\*\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})", L"");
    return RegReplace(s, LR"([\w\.]+\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})", L"");
}
inline std::wstring RemoveAtRulesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"re(@[^\{";]+?\{[^\}]*?\})re", L"");
}
inline std::wstring RemoveEmptyRulesByPattern(const std::wstring& text) {
    return RegReplace(text, LR"([^\s\}\{][^\}\{]+?\{\s*?\})", L"");
}
inline std::wstring RemoveMsoDeclarationRunsByPattern(const std::wstring& text, bool quoted) {
    return quoted ? RegReplaceAll(text, LR"re((\{[^\}]*?)(mso-[\w\-]+:"[^\}\n]+?";?)+([^}]*?\}))re", L"$1$3")
                  : RegReplaceAll(text, LR"((\{[^\}]*?)(mso-[\w\-]+:[^;\}]+;?)+([^}]*?\}))", L"$1$3");
}
inline std::wstring RemoveBlanksAfterDeclarationsByPattern(const std::wstring& text) {
    return RegReplaceAll(text, LR"(\{((?:[\w\-]+:[^\};]+;)+)\s+([^\}]*?\}))", L"{$1$2");
}
inline std::wstring RemoveCellBorderNoneByPattern(const std::wstring& text) {
    return RegReplace(text, LR"((\std\s*\{[^\}]*?)border\s*:\s*none([^\}]*?\}))", L"$1$2");
}

}  // namespace pelmora::test
