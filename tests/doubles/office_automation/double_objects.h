#pragma once
// The stand-in's application object and what hangs from it.
#include "tests/doubles/office_automation/named_dispatch.h"

#include <string>

namespace office_double {

// A new application object (one reference for the caller) for "Word.Application" or
// "WPS.Application"; logged as created.
NamedDispatch* CreateApplication(const std::wstring& progId);

}  // namespace office_double
