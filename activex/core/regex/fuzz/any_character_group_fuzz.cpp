// A pattern with an any-character group ("([^a]|a)*?" and its kin), which the translation
// rewrites, against the same pattern with an alternative that never matches added to the group
// ("([^a]|a|(?!))*?"), which keeps it as Boost reads it: every match, group and rejection
// agree. Boost's limit on matching steps grows with the length of the pattern, so where either
// side gives up, the other may answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "activex/core/regex/reg_exp.h"

namespace {

// Alternatives that overlap ("[^<]|<|x") are left out: on them Boost's own reading, the
// reference, takes time exponential in the length of the text.
const wchar_t* const kBodies[] = {L"[^a]|a", L"a|[^a]",     L"\\s|\\S",     L"[\\s\\S]",
                                  L"[^]",    L"[^\\n]|\\n", L"[^a-c]|[a-c]"};
const wchar_t* const kQuantifiers[] = {L"",    L"?",     L"??",     L"*",     L"*?",  L"+",  L"+?",
                                       L"{2}", L"{0,2}", L"{2,3}?", L"{1,}?", L"{0}", L"*+", L"{3,1}"};
const wchar_t* const kBefore[] = {L"", L"x", L"^", L"(x)", L"x?", L"<"};
const wchar_t* const kAfter[] = {L"", L"y", L"(y|$)", L"y+?", L"\\1", L"\\2", L"[a-c]", L"$", L"(?=y)", L"x"};
const wchar_t kLetters[] = L"xyaA<>\r\n ";

template <typename T, size_t N>
const T& Pick(const T (&list)[N], uint8_t byte) {
    return list[byte % N];
}

enum class Result { Matched, Rejected, GaveUp };

struct Outcome {
    Result result = Result::Matched;
    std::vector<pelmora::RegExpMatch> matches;
};

Outcome Run(const std::wstring& text, const std::wstring& pattern) {
    Outcome outcome;
    try {
        outcome.matches = pelmora::RegExecute(text, pattern);
    } catch (const pelmora::RegExpError& e) {
        outcome.result =
            std::string(e.what()).find("match failed") != std::string::npos ? Result::GaveUp : Result::Rejected;
    }
    return outcome;
}

bool Agree(const Outcome& ours, const Outcome& reference) {
    if (ours.result == Result::GaveUp || reference.result == Result::GaveUp)
        return ours.result != Result::Rejected && reference.result != Result::Rejected;
    if (ours.result != reference.result || ours.matches.size() != reference.matches.size()) return false;
    for (size_t i = 0; i < ours.matches.size(); ++i) {
        const auto& x = ours.matches[i];
        const auto& y = reference.matches[i];
        if (x.position != y.position || x.value != y.value || x.groups != y.groups) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const std::wstring body = Pick(kBodies, data[0]);
    const std::wstring open = data[1] & 1 ? L"(" : L"(?:";
    const std::wstring before = Pick(kBefore, data[2]), quantifier = Pick(kQuantifiers, data[3]),
                       after = Pick(kAfter, data[4]);
    std::wstring text;
    for (size_t i = 5; i < size && text.size() < 2000; ++i)
        text += kLetters[data[i] % (sizeof kLetters / sizeof *kLetters - 1)];

    const std::wstring pattern = before + open + body + L")" + quantifier + after;
    const std::wstring reference = before + open + body + L"|(?!))" + quantifier + after;
    if (!Agree(Run(text, pattern), Run(text, reference))) std::abort();
    return 0;
}
