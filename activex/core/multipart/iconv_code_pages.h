#pragma once
// iconv's names for the code pages of the charset table (not on Windows). Each is the same
// character table as the Windows code page, so the native converters give the same bytes and
// texts as the Windows ones.

namespace pelmora {

// The iconv name of `codePage`, or null when iconv has none.
const char* IconvNameOfCodePage(unsigned codePage);

}  // namespace pelmora
