#pragma once
// Office paragraph marks ("<o:p></o:p>", "<o:p>&nbsp;</o:p>") taken out of Word HTML.
#include <string>

namespace pelmora {

// Every paragraph mark that is empty or holds nothing but no-break space entities removed, as the
// ignore-case pattern `<o:p>(&nbsp;)*</o:p>` removes them, in one pass over the text.
std::wstring RemoveEmptyParagraphMarks(std::wstring text);

}  // namespace pelmora
