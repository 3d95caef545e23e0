#pragma once
// The rule table sorted into the three passes that write rules into tags, with lookups by the
// class value or tag name a tag carries, so each tag meets only the rules that can select it.
#include <string>
#include <unordered_map>
#include <vector>

#include "activex/core/collection/collection.h"

namespace pelmora {

// One rule a pass writes into the tags it selects.
struct PlannedRule {
    std::wstring head;       // tag-with-class: the key before its first "."; tag: the whole key
    std::wstring className;  // tag-with-class and class: the class value the tag must carry
    std::wstring attribute;  // what is written after the head: ` style="declarations"`
};

class RulePlan {
public:
    // Keys that no pass takes (identifiers, pseudo-classes, digits in a bare tag name) are left out.
    explicit RulePlan(const Collection& rules);

    // Each pass in table order; the passes run tag-with-class, class, tag, each from its last rule
    // to its first, and every rule puts its attribute right after the head.
    const std::vector<PlannedRule>& tagWithClass() const { return tagWithClass_; }
    const std::vector<PlannedRule>& classOnly() const { return classOnly_; }
    const std::vector<PlannedRule>& tag() const { return tag_; }

    // Positions in the pass of the rules whose class (or, for tag(), whose head) equals `folded`,
    // a text already passed through FoldForMatching; null when none.
    const std::vector<size_t>* TagWithClassFor(const std::wstring& folded) const;
    const std::vector<size_t>* ClassFor(const std::wstring& folded) const;
    const std::vector<size_t>* TagFor(const std::wstring& folded) const;

    // False when a selector or a declaration holds a ">" or a declaration ends in "=": an
    // inserted attribute could then end a tag early or open a class attribute, and a rule's
    // pattern could select across tags, which only the whole-text passes reproduce.
    bool fitsOnePass() const { return fitsOnePass_; }

private:
    using Index = std::unordered_map<std::wstring, std::vector<size_t>>;

    std::vector<PlannedRule> tagWithClass_, classOnly_, tag_;
    Index tagWithClassIndex_, classIndex_, tagIndex_;
    bool fitsOnePass_ = true;
};

// `text` as the patterns compare it with case ignored.
void FoldInto(const wchar_t* begin, const wchar_t* end, std::wstring& folded);

}  // namespace pelmora
