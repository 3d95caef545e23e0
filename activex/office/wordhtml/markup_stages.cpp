#include "activex/office/wordhtml/markup_stages.h"

#include "activex/office/wordhtml/attribute_cuts.h"
#include "activex/office/wordhtml/declaration_steps.h"
#include "activex/office/wordhtml/delimited_blocks.h"
#include "activex/office/wordhtml/empty_style_attributes.h"
#include "activex/office/wordhtml/forward_search.h"
#include "activex/office/wordhtml/kept_tags.h"
#include "activex/office/wordhtml/lang_attribute.h"
#include "activex/office/wordhtml/office_declarations.h"
#include "activex/office/wordhtml/pasted_shapes.h"
#include "activex/office/wordhtml/plain_attributes.h"
#include "activex/office/wordhtml/style_rule_removals.h"
#include "activex/office/wordhtml/tag_blanks.h"
#include "activex/office/wordhtml/text_search.h"

namespace pelmora {

namespace {

bool IsLineEnd(wchar_t c) { return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029'; }

// The head's Office document blocks, `<!--\[if gte mso [0-9]+\]>[\s\S]+?<!\[endif\]-->`.
const BlockMarkers kOfficeDocumentBlocks{L"<!--[if gte mso ", OpeningRest::DigitsThen, L"]>", L"<![endif]-->", 1};
// `<!--\[if gte vml 1\]>[\s\S]+?<!\[endif\]-->`
const BlockMarkers kVmlBlocks{L"<!--[if gte vml 1]>", OpeningRest::None, L"", L"<![endif]-->", 1};
// `<!\[if !vml\]>([\s\S]+?)<!\[endif\]>`
const BlockMarkers kPictureFallbacks{L"<![if !vml]>", OpeningRest::None, L"", L"<![endif]>", 1};
// `<!--\[if mso[^>]*?>[\s\S]*?<!\[endif\]-->`
const BlockMarkers kConditionalOfficeComments{L"<!--[if mso", OpeningRest::TagEnd, L"", L"<![endif]-->", 0};

// Where the opening style tag that starts at `start` ends (its ">"), or npos when it is no tag of
// the form. `lineStop` finds the first ">" or line end from a position.
template <typename LineStop>
size_t OpeningTagEnd(const std::wstring& head, size_t start, StyleTagForm form, LineStop& lineStop) {
    const size_t nameEnd = start + 6;  // "<style"
    if (form == StyleTagForm::Bare)
        return nameEnd < head.size() && head[nameEnd] == L'>' ? nameEnd : std::wstring::npos;
    // "." of the pattern does not cross a line end.
    const size_t stop = lineStop.From(nameEnd);
    return stop != std::wstring::npos && head[stop] == L'>' ? stop : std::wstring::npos;
}

}  // namespace

PageParts SplitAtHeadEnd(const std::wstring& page, size_t from) {
    PageParts parts;
    const std::wstring headEnd = L"</head>";
    const size_t at = FindNoCase(page, headEnd, from);
    if (at == std::wstring::npos) {
        parts.head = page.substr(from);
        parts.body = parts.head;
    } else {
        parts.head = page.substr(from, at - from);
        parts.body = page.substr(at + headEnd.size());
    }
    return parts;
}

std::wstring DropOfficeDocumentBlocks(const std::wstring& head) { return RemoveBlocks(head, kOfficeDocumentBlocks); }

std::wstring DropConditionalOfficeComments(const std::wstring& body) {
    return RemoveBlocks(body, kConditionalOfficeComments);
}

std::wstring GatherStyleElements(const std::wstring& head, StyleTagForm form) {
    const std::wstring open = L"<style";
    const std::wstring close = L"</style>";
    std::wstring gathered;
    bool first = true;
    size_t from = 0;
    auto lineStop = MakeNextWhere(head.size(), [&](size_t i) { return head[i] == L'>' || IsLineEnd(head[i]); });
    for (;;) {
        const size_t start = FindNoCase(head, open, from);
        if (start == std::wstring::npos) break;
        const size_t tagEnd = OpeningTagEnd(head, start, form, lineStop);
        if (tagEnd == std::wstring::npos) {
            from = start + 1;
            continue;
        }
        // At least one character of content before the closing tag.
        const size_t end = FindNoCase(head, close, tagEnd + 2);
        if (end == std::wstring::npos) break;
        if (!first) gathered += L"\r\n";
        first = false;
        gathered.append(head, start, end + close.size() - start);
        from = end + close.size();
    }
    return gathered;
}

std::wstring DropBehaviourRules(std::wstring style, bool dropVml) {
    style = RemoveSmartTagBehaviourRules(style);
    if (dropVml) style = RemoveVmlBehaviourRules(style);
    return style;
}

std::wstring DropStyleComments(std::wstring style) {
    style = RemoveMatches(style, LR"(<!--\s+)");
    style = RemoveMatches(style, LR"(\s+-->)");
    style = RemoveMatches(style, LR"(/\*[\w\s]+\*/)");
    return RemoveAtRules(style);
}

std::wstring DropMsoDeclarations(std::wstring style) { return RemoveMsoDeclarationRuns(style, ValueForm::Unquoted); }

std::wstring LayOutRules(std::wstring style) {
    style = RemoveEmptyRules(style);
    style = RegReplace(style, LR"(\s*\{\s*)", L" {");
    style = RegReplace(style, LR"(\s*\}\s*)", L"}\r\n");
    style = RemoveBlanksAfterDeclarations(style);
    style = RegReplace(style, LR"((\r\n)+)", L"\r\n");
    // "Any character" as one class: the engine then needs no backtracking state per character,
    // which an alternation would, running out of stack on style sheets of a few megabytes.
    style = RegReplace(style, LR"(\s*([^\s][\s\S]+[^\s])\s*)", L"$1");
    return style;
}

std::wstring ReplacePastedShapes(std::wstring body) {
    body = RemoveShapeTypes(body);
    // The selection carries its own picture tags; the shapes would only double them.
    if (RegTest(LR"(<img\s)", body)) return RemoveShapes(body);
    return ShapesToImageTags(body);
}

std::wstring KeepPictureFallbacks(std::wstring body) {
    return UnwrapBlocks(RemoveBlocks(body, kVmlBlocks), kPictureFallbacks);
}

std::wstring DropPictureFallbacks(std::wstring body) { return RemoveBlocks(body, kPictureFallbacks); }

std::wstring DropOfficeAttributes(std::wstring body) {
    body = RemoveOfficeDeclarations(std::move(body), L'\'');
    body = RemoveOfficeDeclarations(std::move(body), L'"');
    body = RemoveEmptyStyleAttributes(std::move(body));
    body = RemoveLangAttributes(std::move(body));
    return RemoveShapeNames(std::move(body));
}

std::wstring DropPlainAttributes(std::wstring body) { return RemovePlainAttributes(body); }

std::wstring KeepOnlyTags(const std::wstring& body, const std::wstring& words) {
    return RemoveTagsNotStartingWith(body, words);
}

std::wstring TightenTagBlanks(std::wstring body) { return TightenBlanksInTags(body); }

}  // namespace pelmora
