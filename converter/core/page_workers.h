#pragma once
// How many pages of a job are converted at once.
#include <string>

namespace pelmora::converter {

// More workers than this gain little on the disk and memory side. A worker whose page is loaded
// whole (PNG, GIF and BMP output, compressed page images) holds the decoded page, 26 MB for a
// true-colour A4 page at 300 dpi: the cap keeps such a job on all cores within 200 MB. JPEG and
// TIFF pages of plain bitmaps pass a strip of rows at a time and hold little more than their output.
constexpr int kMaxPageWorkers = 6;

// `requested` is the text of the PELMORA_CONVERTER_THREADS setting of the environment: a decimal
// number from 1 to kMaxPageWorkers is taken as it is, a larger one is capped. Anything else (empty,
// 0, not a number) gives the machine's hardware threads (0 when unknown), capped, and at least 1.
int PageWorkerCount(const std::wstring& requested, unsigned hardwareThreads);

// Pages that may be in flight (being converted, or converted and waiting to be written) for this
// many workers: one spare per worker lets a worker start the next page while the file of a
// finished one is being written.
int PagesInFlight(int workers);

}  // namespace pelmora::converter
