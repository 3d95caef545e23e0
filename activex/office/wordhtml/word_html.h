#pragma once
// Word HTML clean-up: the page that Word (or the WPS writer) exported for a document, or the
// "HTML Format" text it put on the clipboard, becomes a style block and a body fragment.
#include <functional>
#include <string>

namespace pelmora {

// Which office suite wrote the HTML. The WPS writer's markup takes a few rules of its own.
enum class WordHtmlDialect { Word, Wps };

struct WordHtmlRequest {
    WordHtmlDialect dialect = WordHtmlDialect::Word;
    // "import" for an exported page, "paste" for clipboard HTML; compared exactly.
    std::wstring doFlag;
    std::wstring html;
    // Option string such as "optimizemode:1;opt1css:1;pagewidth:1".
    std::wstring options;
    // Called twice (at the start and before the body clean-up) so a caller on a window
    // thread can let its messages flow during long runs. May be empty.
    std::function<void()> pumpMessages;
};

// Runs the whole clean-up. `style` and `body` are cleared first and written as the pipeline
// reaches them, so when a step throws (RegExpError from a pattern the engine cannot finish)
// they hold what had been produced before it; nothing is caught here.
void OptimizeWordHtml(const WordHtmlRequest& request, std::wstring& style, std::wstring& body);

struct WordHtmlResult {
    std::wstring style;
    std::wstring body;
};
WordHtmlResult OptimizeWordHtml(const WordHtmlRequest& request);

}  // namespace pelmora
