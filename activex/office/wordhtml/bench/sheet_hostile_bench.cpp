// The spreadsheet clean-up on clipboard HTML of pathological shape, against the same clean-up
// on an ordinary published sheet of the same size: one style rule of 20,000 "mso-" declarations
// that never closes (320 KB), and 3,000 VML shapes that never end, each at 1x, 2x and 4x. A step
// that searched from every start to the end of such text took seconds to minutes on them, or
// gave up; each figure is the median of --repeat runs (at least 5).
//   pelmora_sheet_hostile_bench [--repeat N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "activex/office/wordhtml/bench/sheet_style_html.h"
#include "activex/office/wordhtml/bench/word_style_html.h"
#include "activex/office/wordhtml/sheet_html.h"
#include "bench/repeated_timing.h"

namespace {

// What PasteExcel hands the clean-up: the page of the copied cells, formatted mode, VML left on.
const wchar_t kOptions[] = L"mode:html;optimizemode:1";

std::wstring Page(const std::wstring& head, const std::wstring& body) {
    return L"<html><head>" + head + L"</head><body><!--StartFragment-->" + body + L"<!--EndFragment--></body></html>";
}

std::wstring UnclosedRule(int declarations) {
    std::wstring rule = L"<style>\r\n.xl65 {";
    for (int i = 0; i < declarations; ++i) rule += L"mso-font-kern:0;";  // 16 characters each
    return Page(rule + L"</style>", L"<table border=0><tr><td>1</td></tr></table>");
}

std::wstring UnendedShapes(int shapes) {
    std::wstring body = L"<table border=0><tr><td>1</td></tr></table><img src=\"file:///C:/T/a.png\">";
    for (int i = 0; i < shapes; ++i) body += L"<v:shape style='width:1pt;height:1pt'>";
    return Page(L"<style>td {color:red;}</style>", body);
}

pelmora::bench::RunTimes TimeCleanUp(const std::wstring& html, int repeat) {
    pelmora::SheetHtmlRequest request;
    request.doFlag = L"paste";
    request.options = kOptions;
    request.html = html;
    return pelmora::bench::TimeRuns(repeat, [&] { pelmora::OptimizeSheetHtml(request); });
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--repeat")) repeat = std::max(1, std::atoi(argv[++i]));
    }
    const struct {
        const char* name;
        std::wstring (*make)(int count);
        int count;
    } shapes[] = {{"unclosed rule, 20000 mso- declarations", UnclosedRule, 20000},
                  {"unended shapes, 3000 <v:shape> tags", UnendedShapes, 3000}};
    std::printf(
        "Spreadsheet clean-up of pasted HTML of pathological shape vs an ordinary sheet of the same size,\n"
        "median of %d runs (lowest-highest)\n",
        std::max(repeat, pelmora::bench::kMinimumRuns));
    std::printf("%-42s %-6s %8s %-30s %-30s %-22s %s\n", "shape", "size", "KB", "pathological", "ordinary sheet",
                "ratio/ordinary", "growth vs 1x");
    for (const auto& shape : shapes) {
        double first = 0;
        for (int factor : {1, 2, 4}) {
            const std::wstring html = shape.make(shape.count * factor);
            const size_t bytes = pelmora::bench::Utf8Length(html);
            const pelmora::bench::RunTimes ours = TimeCleanUp(html, repeat);
            const pelmora::bench::RunTimes ordinary = TimeCleanUp(pelmora::bench::MakeSheetStyleHtml(bytes), repeat);
            if (factor == 1) first = ours.median();
            std::printf("%-42s %-6s %8.0f %-30s %-30s %-22s %.2f\n", shape.name, (std::to_string(factor) + "x").c_str(),
                        bytes / 1024.0, ours.Text().c_str(), ordinary.Text().c_str(),
                        pelmora::bench::RatioText(ours, ordinary).c_str(), ours.median() / first);
        }
    }
    return 0;
}
