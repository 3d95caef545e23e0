#include "activex/office/wordhtml/markup_stages.h"

#include "activex/office/wordhtml/empty_style_attributes.h"
#include "activex/office/wordhtml/kept_tags.h"
#include "activex/office/wordhtml/lang_attribute.h"
#include "activex/office/wordhtml/office_declarations.h"
#include "activex/office/wordhtml/plain_attributes.h"
#include "activex/office/wordhtml/tag_blanks.h"
#include "activex/office/wordhtml/text_search.h"

namespace pelmora {

namespace {

bool IsLineEnd(wchar_t c) { return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029'; }

// Where the opening tag that starts at `start` ends (its ">"), or npos when it is no tag of the form.
size_t OpeningTagEnd(const std::wstring& head, size_t start, StyleTagForm form) {
    const size_t nameEnd = start + 6;  // "<style"
    if (form == StyleTagForm::Bare)
        return nameEnd < head.size() && head[nameEnd] == L'>' ? nameEnd : std::wstring::npos;
    for (size_t at = nameEnd; at < head.size(); ++at) {
        if (head[at] == L'>') return at;
        if (IsLineEnd(head[at])) break;  // "." of the pattern does not cross a line end
    }
    return std::wstring::npos;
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

std::wstring DropOfficeDocumentBlocks(const std::wstring& head) {
    return RemoveMatches(head, LR"(<!--\[if gte mso [0-9]+\]>[\s\S]+?<!\[endif\]-->)");
}

std::wstring GatherStyleElements(const std::wstring& head, StyleTagForm form) {
    const std::wstring open = L"<style";
    const std::wstring close = L"</style>";
    std::wstring gathered;
    bool first = true;
    size_t from = 0;
    for (;;) {
        const size_t start = FindNoCase(head, open, from);
        if (start == std::wstring::npos) break;
        const size_t tagEnd = OpeningTagEnd(head, start, form);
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
    style = RemoveMatches(style, LR"(st[0-9]+\\:\*\s*\{\s*behavior:url\(#ieooui\)[^\}]*?\})");
    if (dropVml) {
        style = RemoveMatches(style, LR"([\w]+\\:\*\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
        style = RemoveMatches(style, LR"([\w\.]+\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
    }
    return style;
}

std::wstring DropStyleComments(std::wstring style) {
    style = RemoveMatches(style, LR"(<!--\s+)");
    style = RemoveMatches(style, LR"(\s+-->)");
    style = RemoveMatches(style, LR"(/\*[\w\s]+\*/)");
    style = RemoveMatches(style, LR"(@[^\{";]+?\{[^\}]*?\})");
    return style;
}

std::wstring DropMsoDeclarations(std::wstring style) {
    return RegReplaceAll(style, LR"((\{[^\}]*?)(mso-[\w\-]+:[^;\}]+;?)+([^}]*?\}))", L"$1$3");
}

std::wstring LayOutRules(std::wstring style) {
    style = RemoveMatches(style, LR"([^\s\}\{][^\}\{]+?\{\s*?\})");
    style = RegReplace(style, LR"(\s*\{\s*)", L" {");
    style = RegReplace(style, LR"(\s*\}\s*)", L"}\r\n");
    style = RegReplaceAll(style, LR"(\{((?:[\w\-]+:[^\};]+;)+)\s+([^\}]*?\}))", L"{$1$2");
    style = RegReplace(style, LR"((\r\n)+)", L"\r\n");
    // "Any character" as one class: the engine then needs no backtracking state per character,
    // which an alternation would, running out of stack on style sheets of a few megabytes.
    style = RegReplace(style, LR"(\s*([^\s][\s\S]+[^\s])\s*)", L"$1");
    return style;
}

std::wstring ReplacePastedShapes(std::wstring body) {
    body = RemoveMatches(std::move(body), LR"(<v:shapetype[^>]*?>[\s\S]*?</v:shapetype>)");
    if (RegTest(LR"(<img\s)", body)) {
        // The selection carries its own picture tags; the shapes would only double them.
        return RemoveMatches(std::move(body), LR"(<v:shape(?=\s)[^>]*?>[\s\S]*?</v:shape>)");
    }
    return RegReplace(std::move(body),
                      LR"(<v:shape(?=\s)[^>]*?(width:[^>;'"]+)[^>]*?(height:[^>;'"]+)[^>]*?>[\s\S]*?)"
                      LR"re(<v:imagedata[^>]*?\ssrc\s*=\s*"([^>"]+?)"[^>]*?>[\s\S]*?</v:shape>)re",
                      LR"(<img border=0 src="$3" style="$1;$2">)");
}

std::wstring KeepPictureFallbacks(std::wstring body) {
    body = RemoveMatches(std::move(body), LR"(<!--\[if gte vml 1\]>[\s\S]+?<!\[endif\]-->)");
    return RegReplace(std::move(body), LR"(<!\[if !vml\]>([\s\S]+?)<!\[endif\]>)", L"$1");
}

std::wstring DropPictureFallbacks(std::wstring body) {
    return RemoveMatches(std::move(body), LR"(<!\[if !vml\]>[\s\S]+?<!\[endif\]>)");
}

std::wstring DropOfficeAttributes(std::wstring body) {
    body = RemoveOfficeDeclarations(std::move(body), L'\'');
    body = RemoveOfficeDeclarations(std::move(body), L'"');
    body = RemoveEmptyStyleAttributes(std::move(body));
    body = RemoveLangAttributes(std::move(body));
    body = RegReplace(std::move(body), LR"((<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>))", L"$1$2");
    return body;
}

std::wstring DropPlainAttributes(std::wstring body) { return RemovePlainAttributes(body); }

std::wstring KeepOnlyTags(const std::wstring& body, const std::wstring& words) {
    return RemoveTagsNotStartingWith(body, words);
}

std::wstring TightenTagBlanks(std::wstring body) { return TightenBlanksInTags(body); }

}  // namespace pelmora
