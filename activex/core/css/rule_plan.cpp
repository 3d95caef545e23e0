/*
 * Sorts the rule table once, in table order, into three lists, and files each rule's list position
 * under the folded text that a tag is looked up by. A caller folds a tag's class value or name
 * with FoldInto, asks the matching lookup, and uses the positions it gets as indexes into that
 * list.
 */
#include "activex/core/css/rule_plan.h"

#include "activex/core/regex/match_folding.h"

namespace pelmora {
namespace {

bool IsAsciiLettersOnly(const std::wstring& key) {
    if (key.empty()) return false;
    for (wchar_t c : key)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) return false;
    return true;
}

const std::vector<size_t>* Find(const std::unordered_map<std::wstring, std::vector<size_t>>& index,
                                const std::wstring& folded) {
    const auto found = index.find(folded);
    return found == index.end() ? nullptr : &found->second;
}

}  // namespace

void FoldInto(const wchar_t* begin, const wchar_t* end, std::wstring& folded) {
    folded.clear();
    for (const wchar_t* c = begin; c != end; ++c) folded += FoldForMatching(*c);
}

RulePlan::RulePlan(const Collection& rules) {
    std::wstring folded;
    for (int32_t position = 1; position <= rules.Count(); ++position) {
        const std::wstring& key = rules.Key(position);
        const std::wstring& declarations = rules.Item(position);
        PlannedRule rule;
        rule.attribute = L" style=\"" + declarations + L"\"";
        Index* index = nullptr;
        std::vector<PlannedRule>* pass = nullptr;
        const size_t dot = key.find(L'.');
        // The search starts at 1 so that a leading "." does not count: "td.note" gives head "td"
        // and class "note", while ".note" goes to the next branch. ".a.b" lands here with an empty
        // head and class "a.b".
        if (key.find(L'.', 1) != std::wstring::npos) {
            rule.head = key.substr(0, dot);
            rule.className = key.substr(dot + 1);
            pass = &tagWithClass_;
            index = &tagWithClassIndex_;
        } else if (!key.empty() && key[0] == L'.') {
            rule.className = key.substr(1);
            pass = &classOnly_;
            index = &classIndex_;
        } else if (IsAsciiLettersOnly(key)) {
            rule.head = key;
            pass = &tag_;
            index = &tagIndex_;
        } else {
            continue;
        }
        // Keys skipped above never get here, so "ul > li" leaves the flag as it was.
        if (key.find(L'>') != std::wstring::npos || declarations.find(L'>') != std::wstring::npos ||
            (!declarations.empty() && declarations.back() == L'='))
            fitsOnePass_ = false;
        // Tag-with-class rules are filed by class alone, so their head is still to be compared.
        // `looked` refers into `rule` and must be folded before the move below.
        const std::wstring& looked = pass == &tag_ ? rule.head : rule.className;
        FoldInto(looked.data(), looked.data() + looked.size(), folded);
        (*index)[folded].push_back(pass->size());
        pass->push_back(std::move(rule));
    }
}

const std::vector<size_t>* RulePlan::TagWithClassFor(const std::wstring& folded) const {
    return Find(tagWithClassIndex_, folded);
}
const std::vector<size_t>* RulePlan::ClassFor(const std::wstring& folded) const { return Find(classIndex_, folded); }
const std::vector<size_t>* RulePlan::TagFor(const std::wstring& folded) const { return Find(tagIndex_, folded); }

}  // namespace pelmora
