#pragma once
// The stand-in's presentation programs, "PowerPoint.Application" and "WPP.Application": they open
// a presentation (its manifest's "pages" are the slides) and save it in a picture format as one
// picture per slide in a folder named after the save target.
#include <string>

#include "tests/doubles/office_automation/named_dispatch.h"

namespace office_double {

bool IsPresentationProgram(const std::wstring& progId);
// A new application object for one of the two; logged as created.
Microsoft::WRL::ComPtr<NamedDispatch> CreatePresentationApplication(const std::wstring& progId);

}  // namespace office_double
