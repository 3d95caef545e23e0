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

std::wstring CentreFormulaPictures(std::wstring b, const std::wstring& doFlag, const WordHtmlDialectRules& rules) {
    if (doFlag == L"import") {
        b = RegReplace(std::move(b), LR"((<sub><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></sub>))", L"$1$2");
        b = RegReplace(std::move(b), LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", kMiddle);
    } else {
        b = RegReplace(std::move(b),
                       LR"((<span[^>]*?mso-text-raise[^>]*><img\s+?[^>]*?)style=['"][^>]*?['"]([^>]*?></span>))",
                       L"$1$2");
        b = RegReplace(std::move(b), LR"(<span[^>]*?mso-text-raise[^>]*>(<img)(\s+?[^>]*?>)</span>)", kMiddle);
    }
    if (rules.centresImageOfMiddleParagraph) {
        b = CentreImagesOfMiddleParagraphs(std::move(b));
    }
    return b;
}
}  // namespace

std::wstring FormattedBody(std::wstring b, const std::wstring& doFlag, const WordHtmlOptions& o,
                           const WordHtmlDialectRules& rules) {
    b = o.dropVml ? KeepPictureFallbacks(std::move(b)) : DropPictureFallbacks(std::move(b));
    // One pass: as a pattern this step scans to the end of the text for every hyphenated tag name.
    b = UnwrapSmartTags(std::move(b));
    if (o.dropAbsolutePositions) {
        b = RemoveAbsolutePositions(std::move(b));
    }
    if (o.dropBlankBlocks) {
        b = RemoveMatches(std::move(b), LR"(<p\s+?[^>]*?>(<\w[^>]*?>)*?(&nbsp;)*?(</\w[^>]*?>)*?</p>)");
    }
    if (o.centreFormulas) b = CentreFormulaPictures(b, doFlag, rules);
    if (o.zeroNegativeLeftMargins) {
        b = SetNegativeLeftToZero(std::move(b), L"margin-left");
        b = SetNegativeLeftToZero(std::move(b), L"left");
    }
    b = DropOfficeAttributes(std::move(b));
    if (o.unwrapOneDivision) b = RegReplace(std::move(b), LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return b;
}

}  // namespace pelmora
