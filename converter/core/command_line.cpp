/*
 * Splits the argument text into base path and page count in one forward scan, the second loop
 * resuming just after the quote that ended the first.
 */
#include "converter/core/command_line.h"

#include "converter/core/text_rules.h"

namespace pelmora::converter {

JobParameters ParseArgumentText(const std::wstring& argumentText) {
    JobParameters job;
    size_t i = 0;
    if (!argumentText.empty() && argumentText[0] == L'"') i = 1;  // an unquoted path keeps its first character
    bool closed = false;
    for (; i < argumentText.size(); ++i) {
        if (argumentText[i] == L'"') {
            closed = true;
            ++i;
            break;
        }
        job.basePath += argumentText[i];
    }
    if (!closed) return job;
    std::wstring count;
    // Blanks and quotes are dropped wherever they stand, so a rest of " 1 2" is collected as "12".
    for (; i < argumentText.size(); ++i)
        if (argumentText[i] != L' ' && argumentText[i] != L'"') count += argumentText[i];
    job.pageCount = LeadingDecimal(count).value_or(0);
    return job;
}

}  // namespace pelmora::converter
