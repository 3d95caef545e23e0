#pragma once
// What the stand-in does for printing: the first section's page setup, points to centimetres,
// and PrintOut, which plays the virtual printer's output stage when the job goes to it.
//
// Beside the keys of double_config.h, a document's manifest may say:
//   paper=2                 PageSetup.PaperSize (7, A4, when not given; "fail" makes the read fail)
//   pagesize=612,792        PageSetup.PageWidth and PageHeight in points (A4 when not given)
//   printjob=broken         the output stage writes page images that are no images
//   printjob=deleteprinter  the virtual printer is deleted as the document starts printing
// The environment of the test process adds:
//   PELMORA_OFFICE_DOUBLE_CONVERTER  the print-output converter that the output stage starts; without
//                                    it the page images are written and no converter starts
#include "tests/doubles/office_automation/named_dispatch.h"

#include <string>

namespace office_double {

// Document.Sections of the document at `path`, logged under `progId`.
Microsoft::WRL::ComPtr<NamedDispatch> CreateSections(const std::wstring& progId, const std::wstring& path);

// Application.PointsToCentimeters: single precision, as the application answers it.
void ReturnPointsAsCentimetres(const VARIANT* points, VARIANT* result);

// Document.PrintOut of a document of `pages` pages to the default printer. When that is the virtual
// printer "PelmoraPrinter" it writes the page images as the printer's output stage does (path,
// file_name, "_" and the page number, from the printer's settings key) and starts the converter
// with the quoted base path and the page count. Throws MemberFailure when the default printer is
// not installed; a paused printer keeps the job and writes nothing.
void PrintDocument(const std::wstring& progId, const std::wstring& path, int pages);

}  // namespace office_double
