/*
 * Keeps one constant rule set per dialect and returns it by reference, so callers copy nothing.
 */
#include "activex/office/wordhtml/word_html_dialect.h"

namespace pelmora {

namespace {

const WordHtmlDialectRules kWord{
    LR"((<tr(?=[\s>])[^>]*?>)[\s\S]*?(<t[dh][\s>]))",
    LR"((</t[dh]>)(?:</?span[^>]*?>|\s)+?(<t[dh][\s>]|</tr>))",
    false,
    true,
    true,
};

// Values follow the field order of the struct; swapping two flags would still compile.
const WordHtmlDialectRules kWps{
    LR"((<tr(?=[\s>])[^>]*?>)[\s\S]*?(<t[dh](?=[\s>])))",
    LR"((</t[dh]>)[\s\S]*?(<(?:td|th|/tr)(?=[\s>])))",
    true,
    false,
    false,
};

}  // namespace

const WordHtmlDialectRules& RulesOf(WordHtmlDialect dialect) { return dialect == WordHtmlDialect::Wps ? kWps : kWord; }

}  // namespace pelmora
