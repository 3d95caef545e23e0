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

std::wstring DropBehaviourRules(std::wstring s, bool dropVml) {
    s = RemoveMatches(s, LR"(st[0-9]+\\:\*\s*\{\s*behavior:url\(#ieooui\)[^\}]*?\})");
    if (dropVml) {
        s = RemoveMatches(s, LR"([\w]+\\:\*\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
        s = RemoveMatches(s, LR"([\w\.]+\s*\{\s*behavior:url\(#default#VML\)[^\}]*?\})");
    }
    return s;
}

std::wstring DropStyleComments(std::wstring s) {
    s = RemoveMatches(s, LR"(<!--\s+)");
    s = RemoveMatches(s, LR"(\s+-->)");
    s = RemoveMatches(s, LR"(/\*[\w\s]+\*/)");
    s = RemoveMatches(s, LR"(@[^\{";]+?\{[^\}]*?\})");
    return s;
}

std::wstring DropMsoDeclarations(std::wstring s) {
    return RegReplaceAll(s, LR"((\{[^\}]*?)(mso-[\w\-]+:[^;\}]+;?)+([^}]*?\}))", L"$1$3");
}

std::wstring LayOutRules(std::wstring s) {
    s = RemoveMatches(s, LR"([^\s\}\{][^\}\{]+?\{\s*?\})");
    s = RegReplace(s, LR"(\s*\{\s*)", L" {");
    s = RegReplace(s, LR"(\s*\}\s*)", L"}\r\n");
    s = RegReplaceAll(s, LR"(\{((?:[\w\-]+:[^\};]+;)+)\s+([^\}]*?\}))", L"{$1$2");
    s = RegReplace(s, LR"((\r\n)+)", L"\r\n");
    // "Any character" as one class: the engine then needs no backtracking state per character,
    // which an alternation would, running out of stack on style sheets of a few megabytes.
    s = RegReplace(s, LR"(\s*([^\s][\s\S]+[^\s])\s*)", L"$1");
    return s;
}

std::wstring ReplacePastedShapes(std::wstring b) {
    b = RemoveMatches(std::move(b), LR"(<v:shapetype[^>]*?>[\s\S]*?</v:shapetype>)");
    if (RegTest(LR"(<img\s)", b)) {
        // The selection carries its own picture tags; the shapes would only double them.
        return RemoveMatches(std::move(b), LR"(<v:shape(?=\s)[^>]*?>[\s\S]*?</v:shape>)");
    }
    return RegReplace(std::move(b),
                      LR"(<v:shape(?=\s)[^>]*?(width:[^>;'"]+)[^>]*?(height:[^>;'"]+)[^>]*?>[\s\S]*?)"
                      LR"re(<v:imagedata[^>]*?\ssrc\s*=\s*"([^>"]+?)"[^>]*?>[\s\S]*?</v:shape>)re",
                      LR"(<img border=0 src="$3" style="$1;$2">)");
}

std::wstring KeepPictureFallbacks(std::wstring b) {
    b = RemoveMatches(std::move(b), LR"(<!--\[if gte vml 1\]>[\s\S]+?<!\[endif\]-->)");
    return RegReplace(std::move(b), LR"(<!\[if !vml\]>([\s\S]+?)<!\[endif\]>)", L"$1");
}

std::wstring DropPictureFallbacks(std::wstring b) {
    return RemoveMatches(std::move(b), LR"(<!\[if !vml\]>[\s\S]+?<!\[endif\]>)");
}

std::wstring DropOfficeAttributes(std::wstring b) {
    b = RemoveOfficeDeclarations(std::move(b), L'\'');
    b = RemoveOfficeDeclarations(std::move(b), L'"');
    b = RemoveEmptyStyleAttributes(std::move(b));
    b = RemoveLangAttributes(std::move(b));
    b = RegReplace(std::move(b), LR"((<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>))", L"$1$2");
    return b;
}

std::wstring DropPlainAttributes(std::wstring b) { return RemovePlainAttributes(b); }

std::wstring KeepOnlyTags(const std::wstring& b, const std::wstring& words) {
    return RemoveTagsNotStartingWith(b, words);
}

std::wstring TightenTagBlanks(std::wstring b) { return TightenBlanksInTags(b); }

}  // namespace pelmora
