// How MergeCssQuick grows with its input: a 200-rule style sheet applied to HTML of 1x, 2x and
// 4x a base size (1 MB by default). Each figure is the best of --repeat runs; the ratio is
// against the 1x time (2 and 4 mean linear growth).
//   pelmora_merge_css_bench [--repeat N] [--base-mb M]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "activex/core/css/merge_css.h"

namespace {

using Clock = std::chrono::steady_clock;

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

double BestSeconds(const std::wstring& html, const std::wstring& css, int repeat, size_t& outChars) {
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        const std::wstring result = pelmora::MergeCssQuick(html, css);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        outChars = result.size();
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 3;
    double baseMb = 1.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--repeat") == 0)
            repeat = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--base-mb") == 0)
            baseMb = std::atof(argv[i + 1]);
    }
    const std::wstring css = StyleSheet();
    std::printf("MergeCssQuick, 200-rule style sheet, best of %d\n", repeat);
    std::printf("%6s %12s %12s %10s %8s\n", "size", "input chars", "output chars", "seconds", "ratio");
    double first = 0;
    for (int factor : {1, 2, 4}) {
        const std::wstring html = Html(static_cast<size_t>(baseMb * factor * 1024 * 1024));
        size_t outChars = 0;
        const double seconds = BestSeconds(html, css, repeat, outChars);
        if (factor == 1) first = seconds;
        std::printf("%5dx %12zu %12zu %10.3f %8.2f\n", factor, html.size(), outChars, seconds, seconds / first);
        std::fflush(stdout);
    }
    return 0;
}
