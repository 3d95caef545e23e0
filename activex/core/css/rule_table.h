#pragma once
// Reading a style sheet into one entry per selector: key = cleaned, lower-cased selector,
// item = the declarations of all its rules, in sheet order, joined by ";".
#include <string>

#include "activex/core/collection/collection.h"

namespace pelmora {

// `css` may carry <style> tags. Double quotes in declarations become single quotes, so
// the declarations can stand inside a double-quoted attribute.
Collection ReadStyleRules(std::wstring css);

}  // namespace pelmora
