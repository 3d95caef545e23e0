#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

std::wstring CleanBody(std::wstring b, bool pasting, const WordHtmlDialectRules& rules) {
    b = RemoveMatches(b, LR"(<o:p>(&nbsp;)*</o:p>)");
    b = RegReplace(b, LR"(<a\s+name[^>]*?>([\s\S]*?)</a>)", L"$1");
    b = RegReplaceAll(b, LR"(<span[^>]*?></span>)", L"");
    b = RegReplace(b, rules.rowStartPattern, L"$1$2");
    b = RegReplace(b, rules.cellGapPattern, L"$1$2");
    b = RemoveMatches(b, LR"(<!--\[if mso[^>]*?>[\s\S]*?<!\[endif\]-->)");
    b = RemoveMatches(b, LR"(<!--[\s\S]*?-->)");

    if (pasting) {
        b = RemoveMatches(b, LR"(<v:shapetype[^>]*?>[\s\S]*?</v:shapetype>)");
        if (RegTest(LR"(<img\s)", b)) {
            // The selection carries its own picture tags; the shapes would only double them.
            b = RemoveMatches(b, LR"(<v:shape(?=\s)[^>]*?>[\s\S]*?</v:shape>)");
        } else {
            b = RegReplace(b,
                           LR"(<v:shape(?=\s)[^>]*?(width:[^>;'"]+)[^>]*?(height:[^>;'"]+)[^>]*?>[\s\S]*?)"
                           LR"re(<v:imagedata[^>]*?\ssrc\s*=\s*"([^>"]+?)"[^>]*?>[\s\S]*?</v:shape>)re",
                           LR"(<img border=0 src="$3" style="$1;$2">)");
        }
    }
    return b;
}

}  // namespace pelmora
