// Times the upload engine's patterns over a 4 MB HTML text and the page-head clean-up over a
// 4 MB head: our functions, then the platform's "VBScript.RegExp" on the same text and patterns,
// and prints the ratio. Each figure is the median of the runs given as the first argument (at
// least 5) with the lowest and highest run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "activex/core/general_win/automation.h"
#include "activex/core/regex/reg_exp.h"
#include "activex/core/regex/tests/pattern_fixtures.h"
#include "bench/repeated_timing.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"

using namespace pelmora;

namespace {

// `bytes` counts characters, which take two bytes each in memory on Windows. The size is tested
// before each block is added, so the text runs past the target by up to one block and the closing
// tags.
std::wstring MakeHtml(size_t bytes) {
    std::wstring html = L"<html><body>";
    for (int i = 0; html.size() < bytes; ++i) {
        const std::wstring n = std::to_wstring(i);
        html += L"<p class=MsoNormal style='margin:0cm'>Paragraph " + n +
                L" with some ordinary text that the patterns must scan past.</p>"
                L"<img src=\"file:///C:/Users/pic/image" +
                n +
                L".png\" border=0><br>"
                L"<a href=\"file:///C:/docs/page.htm#s" +
                n + L"\">link</a>";
    }
    return html + L"</body></html>";
}

// A copied page's head: small scripts, comments and style elements, and one comment that
// spans a quarter of the text (lazy "([^a]|a)*?" over a long stretch).
std::wstring MakeHead(size_t bytes) {
    // The filler holds no "-->", so the lazy repeat has to walk the whole stretch. At the size
    // main asks for, that is about a million characters, more than a capturing repeat can pass in
    // Boost, so this comment also exercises the rewriting of the group as a class.
    std::wstring head = L"<head><!--";
    while (head.size() < bytes / 4) head += L"old markup <b>A</b>\r\n";
    head += L"-->";
    for (int i = 0; head.size() < bytes; ++i)
        head += L"<meta name=m" + std::to_wstring(i) +
                L"><script type=\"text/javascript\">if (a < b)\r\n  go(\"A\");</script>"
                L"<!-- note " +
                std::to_wstring(i) + L" --><style>p.c" + std::to_wstring(i) + L" {margin:0}</style>\r\n";
    return head + L"</head>";
}

// Drives the engine by name through IDispatch. Global and IgnoreCase have to be set, because the
// engine by default replaces just the first match and respects case. Each call creates the engine
// and converts the text to a BSTR, so both costs are part of every timed run.
std::wstring ScriptReplace(const std::wstring& text, const wchar_t* pattern, const wchar_t* replacement) {
    UniqueBstr patternText(SysAllocString(pattern)), source(ToBstr(text)), with(SysAllocString(replacement));
    AutoVariant result;
    try {
        const Microsoft::WRL::ComPtr<IDispatch> engine = CreateByProgId(L"VBScript.RegExp");
        Invoke(engine.Get(), L"Pattern", DISPATCH_PROPERTYPUT, {TextArgument(patternText.get())}, nullptr);
        Invoke(engine.Get(), L"IgnoreCase", DISPATCH_PROPERTYPUT, {BoolArgument(true)}, nullptr);
        Invoke(engine.Get(), L"Global", DISPATCH_PROPERTYPUT, {BoolArgument(true)}, nullptr);
        Invoke(engine.Get(), L"Replace", DISPATCH_METHOD, {TextArgument(source.get()), TextArgument(with.get())},
               result.get());
    } catch (const WinError&) {
        return L"";  // the comparison then shows the platform's engine as missing
    }
    return result.Text();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : bench::kMinimumRuns;
    // Must come before the first ScriptReplace and last until main returns, since COM objects need
    // a running apartment.
    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        fprintf(stderr, "COM cannot start: 0x%08lX\n", static_cast<unsigned long>(apartment.result()));
        return 1;
    }
    const std::wstring html = MakeHtml(4 * 1024 * 1024);
    const std::wstring head = MakeHead(4 * 1024 * 1024);
    // The replacements make the captured groups visible in the result, so a wrong group shows up
    // as a difference. For "<!-- note 7 -->" the repeated group ends on the space before "-->",
    // and "[$1]" gives "[ ]".
    struct Job {
        const wchar_t* name;
        const std::wstring* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
    } const jobs[] = {
        {L"anchor clean-up", &html, PELMORA_ANCHOR_CLEANUP, L"$1$2"},
        {L"local-file references", &html, PELMORA_LOCAL_FILE_REF, L"[$&]"},
        {L"any source", &html, PELMORA_ANY_SOURCE_REF, L"src=\"x\""},
        {L"head: scripts", &head, L"<script[^>]*?>([^a]|a)*?</script>", L""},
        {L"head: comments", &head, L"<!--([^a]|a)*?-->", L"[$1]"},
        {L"head: style elements", &head, L"<style.*?>([^a]|a)+?</style>", L"$1"},
    };
    // One slot per run, filled by the unchecked run++ below. An argument under the minimum, or one
    // atoi reads as 0, still gets kMinimumRuns slots.
    std::vector<double> oursTotals(static_cast<size_t>(std::max(runs, bench::kMinimumRuns))), scriptTotals = oursTotals;
    bool same = true;
    for (const Job& job : jobs) {
        std::wstring ours, script;
        size_t run = 0;
        const bench::RunTimes a =
            bench::TimeRuns(runs, [&] { ours = RegReplace(*job.text, job.pattern, job.replacement); });
        // Run order matters: slot k sums the k-th run of every job, so the final median is taken
        // over whole passes, not over unrelated fast and slow runs.
        for (double seconds : a.inRunOrder()) oursTotals[run++] += seconds;
        run = 0;
        const bench::RunTimes b =
            bench::TimeRuns(runs, [&] { script = ScriptReplace(*job.text, job.pattern, job.replacement); });
        for (double seconds : b.inRunOrder()) scriptTotals[run++] += seconds;
        // Compares the texts left by the last run of each side, outside the timed part. An engine
        // that could not be created leaves an empty text and so counts as a difference.
        same = same && ours == script;
        printf("  %-24ls ours %s   VBScript.RegExp %s   ratio %s\n", job.name, a.Text().c_str(), b.Text().c_str(),
               bench::RatioText(a, b, 3).c_str());
        fflush(stdout);
    }
    const bench::RunTimes ours(oursTotals), script(scriptTotals);
    printf("regex functions on %.1f MB HTML and a %.1f MB head: ours %s, VBScript.RegExp %s, ratio %s (results %s)\n",
           static_cast<double>(html.size()) / (1024 * 1024), static_cast<double>(head.size()) / (1024 * 1024),
           ours.Text().c_str(), script.Text().c_str(), bench::RatioText(ours, script, 3).c_str(),
           same ? "identical" : "DIFFERENT");
    // The exit code reports agreement of the results alone; a slow ratio does not fail the run.
    return same ? 0 : 1;
}
