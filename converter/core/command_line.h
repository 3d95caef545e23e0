#pragma once
// The argument text the printer's output stage passes: the base path in double quotes, a blank
// and the page count in decimal.
#include <cstdint>
#include <string>

namespace pelmora::converter {

struct JobParameters {
    std::wstring basePath;  // folder and base name of the page images, no extension
    int32_t pageCount = 0;  // 0: nothing to do
};

// A missing closing quote, a count without digits or one beyond 32 bits all give page count 0.
JobParameters ParseArgumentText(const std::wstring& argumentText);

}  // namespace pelmora::converter
