#pragma once
// Everything the style-sheet inliner does to one tag, done on that tag alone.
//
// Every step of the inliner is a pattern that starts at a "<", runs over anything but ">" and
// ends at the next ">", and none of them adds or removes a ">" (the plan keeps out rules that
// would). So each step touches the text between two ">" and nothing else, and one walk over the
// HTML can take each such piece through all the steps in turn. Where a piece holds several "<",
// the steps that begin with `(<[^>]*?)` start at the first of them and the others at the
// leftmost "<" that fits, exactly as a global search would.
#include <string>
#include <vector>

#include "activex/core/css/rule_plan.h"

namespace pelmora {

class TagRewriter {
public:
    explicit TagRewriter(const RulePlan& plan) : plan_(plan) {}

    // `tag` runs from the first "<" after the previous ">" to the next ">" (included); it is
    // rewritten in place.
    void Rewrite(std::wstring& tag);

private:
    // Attribute normalisation: unquoted class values quoted, single-quoted styles double-quoted.
    void QuoteFirstClassValue(std::wstring& tag);
    void MarkDoubleQuotesInSingleQuotedStyles(std::wstring& tag);
    void RequoteFirstSingleQuotedStyle(std::wstring& tag);
    void TurnMarkersIntoQuotes(std::wstring& tag);
    // The rules, pass by pass.
    void ApplyRules(std::wstring& tag);
    bool ApplyTagWithClass(std::wstring& tag, const PlannedRule& rule);
    bool ApplyClass(std::wstring& tag, const PlannedRule& rule);
    bool ApplyTag(std::wstring& tag, const PlannedRule& rule);
    // Merging and cleaning.
    void MergeStyleAttributes(std::wstring& tag);
    void RemoveFirstClassAttribute(std::wstring& tag);

    // A double-quoted style attribute: where its blank stands, its value, its closing quote.
    struct Attribute {
        size_t start, value, close;
    };

    const RulePlan& plan_;
    std::wstring scratch_, folded_;
    std::vector<size_t> chosen_, classRules_;
    std::vector<Attribute> styles_;
};

}  // namespace pelmora
