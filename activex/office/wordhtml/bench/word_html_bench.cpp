// The Word HTML clean-up against HTML Tidy's Word clean-up on the same synthetic export,
// at 1x, 2x and 4x of --base-mb (1 MB for the document, 5 MB for the sheet). Each figure is the median of --repeat runs
// (at least 5); ratios are clean-up time over Tidy time (below 1: faster than Tidy). With --sheet the spreadsheet
// clean-up runs on a synthetic published sheet instead, against plain "tidy -q".
//   pelmora_wordhtml_bench [--sheet] [--repeat N] [--base-mb M] [--tidy PATH] [--default-malloc]
//
// Every clean-up step makes a new copy of the page. glibc hands out blocks above 32 MB as fresh
// mappings each time, so from about 8 M characters (4-byte wchar_t) the native run would time
// the kernel's page faults rather than the clean-up (the Windows build has 2-byte characters and a
// heap that reuses blocks). The bench therefore re-runs itself, and Tidy, with glibc's heap kept
// in one reusable arena; --default-malloc measures with the allocator as it comes.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "activex/office/wordhtml/bench/sheet_style_html.h"
#include "activex/office/wordhtml/bench/word_style_html.h"
#include "activex/office/wordhtml/sheet_html.h"
#include "activex/office/wordhtml/word_html.h"
#include "bench/repeated_timing.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Mode {
    const char* name;
    const wchar_t* options;
};

const Mode kWordModes[] = {
    {"formatted", L"optimizemode:1;opt1vml:1;opt1eq:1;opt1margin:1;opt1absolute:1;pagewidth:1"},
    {"plain", L"opt2image:1;opt2table:1;opt2eq:1"},
};
const Mode kSheetModes[] = {
    {"formatted", L"optimizemode:1;opt1vml:1;opt1space:1;opt1table:1;opt1overflow:1"},
    {"plain", L"opt2image:1;opt2space:1;opt2table:1"},
};

// What is measured: the document or the spreadsheet clean-up, its input and Tidy's options.
struct Subject {
    const char* title;
    const Mode* modes;
    std::wstring (*makeHtml)(size_t utf8Bytes);
    pelmora::WordHtmlResult (*clean)(const std::wstring& html, const wchar_t* options);
    std::vector<std::string> tidyOptions;
};

pelmora::WordHtmlResult CleanDocument(const std::wstring& html, const wchar_t* options) {
    pelmora::WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = options;
    request.html = html;
    return pelmora::OptimizeWordHtml(request);
}

pelmora::WordHtmlResult CleanSheet(const std::wstring& html, const wchar_t* options) {
    pelmora::SheetHtmlRequest request;
    request.doFlag = L"import";
    request.options = options;
    request.html = html;
    return pelmora::OptimizeSheetHtml(request);
}

pelmora::bench::RunTimes TimePipeline(const Subject& subject, const std::wstring& html, const Mode& mode, int repeat,
                                      size_t& bodyChars) {
    return pelmora::bench::TimeRuns(repeat, [&] { bodyChars = subject.clean(html, mode.options).body.size(); });
}

// Runs Tidy on the file, its output to a scratch file; answers the times, or none when it did not run.
pelmora::bench::RunTimes TimeTidy(const std::string& tidy, const std::vector<std::string>& options,
                                  const std::string& input, const std::string& output, int repeat, int& exitCode) {
    std::vector<double> seconds;
    for (int i = 0; i < std::max(repeat, pelmora::bench::kMinimumRuns); ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Word's smart tags are elements Tidy does not know: it reports them as errors and writes
        // nothing unless told to write its output anyway.
        std::vector<std::string> args = {tidy};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(input);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const auto start = Clock::now();
        const int failed = posix_spawnp(&pid, tidy.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) return {};
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return {};
        seconds.push_back(SecondsSince(start));
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Tidy answers 0 (clean), 1 (warnings) or 2 (errors; the output is written all the same).
        if (exitCode < 0 || exitCode > 2) return {};
    }
    return pelmora::bench::RunTimes(std::move(seconds));
}

}  // namespace

namespace {
const char kTunables[] = "glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=4294967295";
}

int main(int argc, char** argv) {
    bool defaultMalloc = false;
    bool sheet = false;
    for (int i = 1; i < argc; ++i) {
        defaultMalloc = defaultMalloc || !std::strcmp(argv[i], "--default-malloc");
        sheet = sheet || !std::strcmp(argv[i], "--sheet");
    }
    const Subject subject = sheet ? Subject{"Spreadsheet HTML clean-up vs HTML Tidy (tidy -q -utf8)",
                                            kSheetModes,
                                            pelmora::bench::MakeSheetStyleHtml,
                                            CleanSheet,
                                            {"-q", "-utf8"}}
                                  : Subject{"Word HTML clean-up vs HTML Tidy (tidy -q --word-2000 yes)",
                                            kWordModes,
                                            pelmora::bench::MakeWordStyleHtml,
                                            CleanDocument,
                                            {"-q", "--word-2000", "yes", "--force-output", "yes", "-utf8"}};
    if (!defaultMalloc && std::getenv("GLIBC_TUNABLES") == nullptr) {
        setenv("GLIBC_TUNABLES", kTunables, 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");  // went on with the allocator as it comes
    }
    int repeat = 3;
    double baseMb = 1;
    std::string tidy = "tidy";
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--repeat"))
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--base-mb"))
            baseMb = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--tidy"))
            tidy = argv[++i];
    }

    char inputName[] = "/tmp/pelmora_bench_XXXXXX.html";
    const int fd = mkstemps(inputName, 5);
    if (fd < 0) {
        std::perror("mkstemps");
        return 2;
    }
    close(fd);
    const std::string outputName = std::string(inputName) + ".tidy";

    std::printf("%s, median of %d runs (lowest-highest)\n", subject.title,
                std::max(repeat, pelmora::bench::kMinimumRuns));
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("allocator for both: %s\n", tunables ? tunables : "glibc defaults");
    std::printf("%-6s %8s %-10s %-30s %-30s %-22s %s\n", "size", "MB", "mode", "clean-up", "tidy", "ratio/tidy",
                "growth vs 1x");
    double firstSeconds[2] = {0, 0};
    int result = 0;
    for (int factor : {1, 2, 4}) {
        const size_t bytes = static_cast<size_t>(baseMb * factor * 1024 * 1024);
        const std::wstring html = subject.makeHtml(bytes);
        {
            std::ofstream out(inputName, std::ios::binary);
            out << pelmora::bench::ToUtf8(html);
        }
        int tidyExit = 0;
        const pelmora::bench::RunTimes tidyTimes =
            TimeTidy(tidy, subject.tidyOptions, inputName, outputName, repeat, tidyExit);
        for (size_t m = 0; m < 2; ++m) {
            size_t bodyChars = 0;
            const pelmora::bench::RunTimes times = TimePipeline(subject, html, subject.modes[m], repeat, bodyChars);
            if (factor == 1) firstSeconds[m] = times.median();
            std::printf("%-6s %8.2f %-10s %-30s %-30s %-22s %.2f\n", (std::to_string(factor) + "x").c_str(),
                        pelmora::bench::Utf8Length(html) / 1048576.0, subject.modes[m].name, times.Text().c_str(),
                        tidyTimes.empty() ? "n/a" : tidyTimes.Text().c_str(),
                        pelmora::bench::RatioText(times, tidyTimes).c_str(), times.median() / firstSeconds[m]);
            if (bodyChars == 0) result = 1;
        }
        if (tidyTimes.empty()) {
            std::printf("       tidy did not finish cleanly (exit %d)\n", tidyExit);
            result = 1;
        }
    }
    std::remove(inputName);
    std::remove(outputName.c_str());
    return result;
}
