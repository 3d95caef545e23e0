// Any style sheet (each byte one character): the one-pass rule reader finds exactly the rules,
// selectors and declarations, that its pattern finds wherever the pattern engine answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "activex/core/css/rule_table.h"
#include "activex/core/regex/reg_exp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring css(data, data + size);
    std::vector<std::pair<std::wstring, std::wstring>> expected, found;
    try {
        for (const pelmora::RegExpMatch& rule :
             pelmora::RegExecute(css, LR"re(([a-zA-Z\.\#][^\{\}]*?)\{([^\}]+?)\})re"))
            expected.emplace_back(rule.groups[0], rule.groups[1]);
    } catch (const pelmora::RegExpError&) {
        return 0;  // the engine's limits: nothing to compare with
    }
    pelmora::ForEachStyleRule(css, [&](const std::wstring& selectors, const std::wstring& declarations) {
        found.emplace_back(selectors, declarations);
    });
    if (found != expected) std::abort();
    return 0;
}
