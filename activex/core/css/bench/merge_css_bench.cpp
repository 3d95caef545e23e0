// MergeCssQuick with a 200-rule style sheet: against the step-by-step form it replaced on HTML
// of a base size (1 MB by default), with both outputs compared, then its growth over 1x, 2x and
// 4x that size (2 and 4 mean linear growth), and the older MergeCss's growth after it. With
// --rule-growth R, instead, its growth with the sheet: 500 paragraphs under sheets of R, 2R and
// 4R rules, once as distinct class rules and once as rules of one selector, beside a plain hash
// table of the same selectors and declarations (whose growth is the machine's memory's, since
// its work per rule is fixed). Each figure is the median of --runs runs (at least 5) with the
// lowest and highest run beside it, on the wall clock and in processor time (the machine may be
// shared).
//   pelmora_merge_css_bench [--runs N] [--base-mb M] [--growth-only] [--rule-growth R]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "activex/core/css/merge_css.h"
#include "activex/core/css/merge_css_older.h"
#include "activex/core/css/merge_css_steps.h"
#include "bench/repeated_timing.h"

namespace {

// 200 rules as office exports write them: tags, classes, tags with classes, and selectors
// that no pass applies (identifiers, pseudo-classes, descendants, digit tags).
std::wstring StyleSheet() {
    std::wstring css = L"<style>\r\n";
    const wchar_t* tags[] = {L"p", L"span", L"td", L"div", L"table", L"li", L"a", L"b"};
    for (int i = 0; i < 200; ++i) {
        const std::wstring n = std::to_wstring(i);
        std::wstring selector;
        switch (i % 5) {
            case 0:
                selector = L"." + std::wstring(L"c") + n;
                break;
            case 1:
                selector = std::wstring(tags[i % 8]) + L".k" + n;
                break;
            case 2:
                selector = L"td.xl" + n;
                break;
            case 3:
                selector = i < 40 ? std::wstring(tags[i % 8]) : L"#id" + n;
                break;
            default:
                selector = (i % 2 ? L"a:hover" + n : L"h" + n);
                break;
        }
        css += selector + L"\r\n\t{font-family:\"Arial\";\r\n\tmargin:" + n + L"pt;\r\n\tcolor:#" +
               std::to_wstring(100000 + i) + L";}\r\n";
    }
    return css + L"</style>";
}

// Paragraphs, spans and table cells using the classes above, `bytes` characters or a little more.
std::wstring Html(size_t chars) {
    std::wstring html = L"<html><body>";
    for (size_t i = 0; html.size() < chars; ++i) {
        const std::wstring n = std::to_wstring(i % 200);
        html += L"<p class=c" + n + L" style='line-height:150%'>Paragraph " + std::to_wstring(i) + L" <span class=k" +
                n +
                L" style='font-family:\"Times New Roman\"'>with a span</span> and "
                L"<b>bold</b> text.</p>\r\n<table><tr><td class=xl" +
                n + L" width=64>1</td><td class=\"k" + n + L"\">2</td></tr></table>\r\n";
    }
    return html + L"</body></html>";
}

// A sheet of `rules` rules: each of its own class (.c0, .c1, ...) or all of one selector.
enum class RuleShape { DistinctClasses, OneSelector };

std::wstring ManyRules(RuleShape shape, int rules) {
    std::wstring css = L"<style>\r\n";
    for (int i = 0; i < rules; ++i) {
        const std::wstring n = std::to_wstring(i);
        css += (shape == RuleShape::DistinctClasses ? L".c" + n : std::wstring(L"p.MsoNormal")) + L"\r\n\t{margin:" +
               std::to_wstring(i % 50) + L"pt;\r\n\tfont-family:\"Arial\";}\r\n";
    }
    return css + L"</style>";
}

// 500 paragraphs, their classes spread over the first `rules` classes of the sheet above.
std::wstring Paragraphs(int rules) {
    std::wstring html = L"<html><body>";
    for (int i = 0; i < 500; ++i) {
        const std::wstring n = std::to_wstring(static_cast<long long>(i) * rules / 500);
        html += L"<p class=c" + n + L" style='line-height:150%'>Paragraph " + n +
                L" <span class=MsoNormal>text</span></p>\r\n";
    }
    return html + L"</body></html>";
}

// The peer of the rule table at `rules` rules: a hash table of the selectors, each with its
// declarations joined, filled, searched once a rule and freed. Its growth shows what the
// machine's memory makes of a table of that size, whatever work is done per rule.
void FillPeerTable(RuleShape shape, int rules) {
    std::unordered_map<std::wstring, std::wstring> table;
    for (int i = 0; i < rules; ++i) {
        const std::wstring selector = shape == RuleShape::DistinctClasses ? L".c" + std::to_wstring(i) : L"p.msonormal";
        const std::wstring declarations = L"margin:" + std::to_wstring(i % 50) + L"pt;font-family:'Arial'";
        const auto found = table.find(selector);
        if (found == table.end())
            table.emplace(selector, declarations);
        else
            found->second += L";" + declarations;
    }
}

void PrintRuleGrowth(int runs, int baseRules) {
    std::printf(
        "MergeCssQuick, 500 paragraphs under a growing style sheet, against a hash table of the sheet's selectors and\n"
        "declarations filled and freed; each figure the median of %d runs (min-max)\n",
        std::max(runs, pelmora::bench::kMinimumRuns));
    for (const RuleShape shape : {RuleShape::DistinctClasses, RuleShape::OneSelector}) {
        std::printf("%s\n", shape == RuleShape::DistinctClasses ? "rules of distinct classes (.c0 .c1 ...)"
                                                                : "rules of one selector (p.MsoNormal)");
        std::printf("%5s %8s %11s %9s %33s %6s %33s %6s %33s %6s\n", "size", "rules", "sheet", "output",
                    "MergeCssQuick, wall clock", "vs 1x", "MergeCssQuick, processor", "vs 1x", "hash table, processor",
                    "vs 1x");
        std::fflush(stdout);
        pelmora::bench::WallAndProcessor first, firstPeer;
        for (int factor : {1, 2, 4}) {
            const int rules = baseRules * factor;
            const std::wstring css = ManyRules(shape, rules);
            const std::wstring html = Paragraphs(rules);
            std::wstring out;
            const auto times =
                pelmora::bench::TimeRunsWithProcessor(runs, [&] { out = pelmora::MergeCssQuick(html, css); });
            const auto peer = pelmora::bench::TimeRunsWithProcessor(runs, [&] { FillPeerTable(shape, rules); });
            if (factor == 1) {
                first = times;
                firstPeer = peer;
            }
            std::printf("%4dx %8d %11zu %9zu %33s %6.2f %33s %6.2f %33s %6.2f\n", factor, rules, css.size(), out.size(),
                        times.wall.Text(4).c_str(), times.wall.median() / first.wall.median(),
                        times.processor.Text(4).c_str(), times.processor.median() / first.processor.median(),
                        peer.processor.Text(4).c_str(), peer.processor.median() / firstPeer.processor.median());
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int runs = pelmora::bench::kMinimumRuns;
    double baseMb = 1.0;
    bool withStepByStep = true;
    int ruleGrowth = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--base-mb") == 0 && i + 1 < argc)
            baseMb = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--growth-only") == 0)
            withStepByStep = false;
        else if (std::strcmp(argv[i], "--rule-growth") == 0 && i + 1 < argc)
            ruleGrowth = std::atoi(argv[++i]);
    }
    if (ruleGrowth > 0) {
        PrintRuleGrowth(runs, ruleGrowth);
        return 0;
    }
    const std::wstring css = StyleSheet();
    std::printf("MergeCssQuick, 200-rule style sheet; each figure the median of %d runs (min-max)\n",
                std::max(runs, pelmora::bench::kMinimumRuns));
    std::fflush(stdout);
    int result = 0;
    const std::wstring base = Html(static_cast<size_t>(baseMb * 1024 * 1024));
    std::wstring quickOut;
    const auto quick =
        pelmora::bench::TimeRunsWithProcessor(runs, [&] { quickOut = pelmora::MergeCssQuick(base, css); });
    if (withStepByStep) {
        std::wstring stepsOut;
        const auto steps =
            pelmora::bench::TimeRunsWithProcessor(runs, [&] { stepsOut = pelmora::MergeCssStepByStep(base, css); });
        const bool same = stepsOut == quickOut;
        std::printf("1x (%zu chars), wall clock: step-by-step %s, one pass %s\n", base.size(),
                    steps.wall.Text().c_str(), quick.wall.Text().c_str());
        std::printf("1x (%zu chars), processor:  step-by-step %s, one pass %s\n", base.size(),
                    steps.processor.Text().c_str(), quick.processor.Text().c_str());
        std::printf("  one pass faster by %s on the wall clock, %s in processor time; output %s\n",
                    pelmora::bench::RatioText(steps.wall, quick.wall, 1).c_str(),
                    pelmora::bench::RatioText(steps.processor, quick.processor, 1).c_str(),
                    same ? "identical" : "DIFFERENT");
        std::fflush(stdout);
        if (!same) result = 1;
    }
    std::printf("%5s %11s %11s %33s %6s %33s %6s\n", "size", "input", "output", "one pass, wall clock", "vs 1x",
                "one pass, processor", "vs 1x");
    for (int factor : {1, 2, 4}) {
        const std::wstring html = factor == 1 ? base : Html(static_cast<size_t>(baseMb * factor * 1024 * 1024));
        std::wstring out;
        const auto times =
            factor == 1 ? quick
                        : pelmora::bench::TimeRunsWithProcessor(runs, [&] { out = pelmora::MergeCssQuick(html, css); });
        std::printf("%4dx %11zu %11zu %33s %6.2f %33s %6.2f\n", factor, html.size(),
                    factor == 1 ? quickOut.size() : out.size(), times.wall.Text(4).c_str(),
                    times.wall.median() / quick.wall.median(), times.processor.Text(4).c_str(),
                    times.processor.median() / quick.processor.median());
        std::fflush(stdout);
    }
    std::printf("%5s %11s %11s %33s %6s %33s %6s\n", "size", "input", "output", "older MergeCss, wall clock", "vs 1x",
                "older MergeCss, processor", "vs 1x");
    pelmora::bench::WallAndProcessor older1x;
    for (int factor : {1, 2, 4}) {
        const std::wstring html = factor == 1 ? base : Html(static_cast<size_t>(baseMb * factor * 1024 * 1024));
        std::wstring out;
        const auto times = pelmora::bench::TimeRunsWithProcessor(runs, [&] { out = pelmora::MergeCss(html, css); });
        if (factor == 1) older1x = times;
        std::printf("%4dx %11zu %11zu %33s %6.2f %33s %6.2f\n", factor, html.size(), out.size(),
                    times.wall.Text(4).c_str(), times.wall.median() / older1x.wall.median(),
                    times.processor.Text(4).c_str(), times.processor.median() / older1x.processor.median());
        std::fflush(stdout);
    }
    return result;
}
