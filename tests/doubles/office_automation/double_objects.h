#pragma once
// The stand-in's application object and what hangs from it.
#include "tests/doubles/office_automation/named_dispatch.h"

#include <string>

namespace office_double {

// A new application object for "Word.Application" or "WPS.Application"; logged as created.
Microsoft::WRL::ComPtr<NamedDispatch> CreateApplication(const std::wstring& progId);

}  // namespace office_double
