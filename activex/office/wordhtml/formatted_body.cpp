/*
 * Cleans a Word body by passing one string through a fixed chain of steps, each working on what
 * the step before left. Picture fallbacks, smart tags and Office attributes are handled on every
 * call, while the options switch the other steps. The centring of formula pictures comes before
 * DropOfficeAttributes because one of its patterns looks for the mso-text-raise mark.
 */
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/absolute_position.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/middle_paragraph_images.h"
#include "activex/office/wordhtml/negative_left.h"
#include "activex/office/wordhtml/smart_tags.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {
const wchar_t kMiddle[] = LR"($1 style="vertical-align:middle;"$2)";

std::wstring CentreFormulaPictures(std::wstring body, const std::wstring& doFlag, const WordHtmlDialectRules& rules) {
    if (doFlag == L"import") {
        // The old style has to go first, or the picture would carry two style attributes after the
        // next replacement.
        body = RegReplace(std::move(body), LR"((<sub><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></sub>))", L"$1$2");
        // The wrapper goes too: <sub><img src=a></sub> becomes <img style="vertical-align:middle;"
        // src=a>.
        body = RegReplace(std::move(body), LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", kMiddle);
    } else {
        body = RegReplace(std::move(body),
                          LR"((<span[^>]*?mso-text-raise[^>]*><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></span>))",
                          L"$1$2");
        body = RegReplace(std::move(body), LR"(<span[^>]*?mso-text-raise[^>]*>(<img)(\s+?[^>]*?>)</span>)", kMiddle);
    }
    if (rules.centresImageOfMiddleParagraph) {
        body = CentreImagesOfMiddleParagraphs(std::move(body));
    }
    return body;
}
}  // namespace

std::wstring FormattedBody(std::wstring body, const std::wstring& doFlag, const WordHtmlOptions& options,
                           const WordHtmlDialectRules& rules) {
    body = options.dropVml ? KeepPictureFallbacks(std::move(body)) : DropPictureFallbacks(std::move(body));
    // One pass: as a pattern this step scans to the end of the text for every hyphenated tag name.
    body = UnwrapSmartTags(std::move(body));
    if (options.dropAbsolutePositions) {
        body = RemoveAbsolutePositions(std::move(body));
    }
    if (options.dropBlankBlocks) {
        // The pattern asks for white space after <p, so <p class=a><span>&nbsp;</span></p> goes
        // while a bare <p>&nbsp;</p> stays.
        body = RemoveMatches(std::move(body), LR"(<p\s+?[^>]*?>(<\w[^>]*?>)*?(&nbsp;)*?(</\w[^>]*?>)*?</p>)");
    }
    if (options.centreFormulas) body = CentreFormulaPictures(body, doFlag, rules);
    if (options.zeroNegativeLeftMargins) {
        body = SetNegativeLeftToZero(std::move(body), L"margin-left");
        body = SetNegativeLeftToZero(std::move(body), L"left");
    }
    body = DropOfficeAttributes(std::move(body));
    // The lookahead wants white space or ">" after "<div", so a longer tag name does not count.
    if (options.unwrapOneDivision)
        body = RegReplace(std::move(body), LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return body;
}

}  // namespace pelmora
