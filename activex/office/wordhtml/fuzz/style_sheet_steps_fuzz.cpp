// The one-pass style sheet steps (style tags, behaviour rules, at-rules, "mso-" declaration runs,
// empty rules, blanks after declarations, the cells' "border:none") against the patterns they
// replace, repeated where those are repeated, on text made of the pieces rules are built from:
// blocks that never close, runs whose removal joins a new declaration, and case folding included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/office/wordhtml/declaration_steps.h"
#include "activex/office/wordhtml/fuzz/pieces_text.h"
#include "activex/office/wordhtml/style_rule_removals.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace {

// No entry pairs a brace with its partner, so blocks that stay open come up freely. The single
// letters and the hyphen let a cut join a new prefix: bytes 31, 35, 32, 33, 8 spell
// mmso-b:"1";so-, and taking the declaration out leaves mso-. The doubled backslash is one
// character in the text, the CSS escape of the colon, so bytes 14, 0, 17, 1 spell
// st1\:*{behavior:url(#ieooui)}.
const wchar_t* const kPieces[] = {L"{",
                                  L"}",
                                  L" ",
                                  L"\r\n",
                                  L"\n",
                                  L"mso-",
                                  L"MSO-",
                                  L"a",
                                  L"-",
                                  L":",
                                  L";",
                                  L"\"",
                                  L"x",
                                  L"1",
                                  L"st1\\:*",
                                  L"v\\:*",
                                  L".c",
                                  L"behavior:url(#ieooui)",
                                  L"behavior:url(#default#VML)",
                                  L"@page",
                                  L"@",
                                  L"<style",
                                  L"</style",
                                  L">",
                                  L"td",
                                  L" td",
                                  L"border",
                                  L"none",
                                  L"\u212a",
                                  L"\t",
                                  L"_",
                                  L"m",
                                  L"s",
                                  L"o",
                                  L"mso-a:",
                                  L"mso-b:\"1\";",
                                  L"a:1;",
                                  L"\u2028",
                                  L".",
                                  L"e"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    // A text on which one pattern gives up is still useful, since AgreeOrAbort skips that
    // comparison alone and the later ones go on.
    const std::wstring text = test::TextFromPieces(data, size, kPieces);
    test::AgreeOrAbort(text, RemoveStyleTags, test::RemoveStyleTagsByPattern);
    // The smart tag and VML rules have separate steps and separate patterns, so each is checked on
    // text that may hold both kinds.
    test::AgreeOrAbort(text, RemoveSmartTagBehaviourRules, test::RemoveSmartTagBehaviourRulesByPattern);
    test::AgreeOrAbort(text, RemoveVmlBehaviourRules, test::RemoveVmlBehaviourRulesByPattern);
    test::AgreeOrAbort(text, RemoveAtRules, test::RemoveAtRulesByPattern);
    test::AgreeOrAbort(text, RemoveEmptyRules, test::RemoveEmptyRulesByPattern);
    // The two value forms are separate runs over the same text: mso-a:1; has a bare value and
    // mso-b:"1"; a quoted one. The flag must choose the same form for the step and for the
    // pattern.
    for (const bool quoted : {false, true}) {
        test::AgreeOrAbort(
            text,
            [&](const std::wstring& t) {
                return RemoveMsoDeclarationRuns(t, quoted ? ValueForm::Quoted : ValueForm::Unquoted);
            },
            [&](const std::wstring& t) { return test::RemoveMsoDeclarationRunsByPattern(t, quoted); });
    }
    test::AgreeOrAbort(text, RemoveBlanksAfterDeclarations, test::RemoveBlanksAfterDeclarationsByPattern);
    // Bytes 24, 0, 26, 9, 27, 1 spell td{border:none}, the plainest rule this step is about; the
    // piece " td" puts a blank before the selector.
    test::AgreeOrAbort(text, RemoveCellBorderNone, test::RemoveCellBorderNoneByPattern);
    // A difference ends the process through std::abort, so reaching this line means that no
    // comparison found one, including those skipped because the pattern engine gave up.
    return 0;
}
