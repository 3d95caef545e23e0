#pragma once
// The option keys of the Word and the spreadsheet HTML clean-up; only the value "1" switches one
// on. Each pipeline reads the keys it knows; "opt1table", "opt1overflow" and "opt2space" act on
// spreadsheets only.
#include <string>

namespace pelmora {

struct WordHtmlOptions {
    bool formatted = false;  // "optimizemode"
    bool opt1vml = false;
    bool opt1absolute = false;
    bool opt1eq = false;
    bool opt1margin = false;
    bool opt1space = false;
    bool opt1grid = false;
    bool opt1css = false;
    bool opt1table = false;
    bool opt1overflow = false;
    bool opt2image = false;
    bool opt2table = false;
    bool opt2eq = false;
    bool opt2indent = false;
    bool opt2ptobr = false;
    bool opt2space = false;
    bool pagewidth = false;
    bool pagemargin = false;
    bool pageeffect = false;
    bool pagescroll = false;
};

WordHtmlOptions ReadWordHtmlOptions(const std::wstring& optionText);

}  // namespace pelmora
