/*
 * Gathers one job's request and hands it to PrintToImages with a printer client, an office session
 * and file handling that live for that call only. The bool overload wraps the other with a
 * PumpingClock and default limits. Of the two, only it writes the thread's error text.
 */
#include "activex/office/print_win/print_to_images.h"

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/office/print_win/job_files.h"
#include "activex/office/print_win/print_session.h"
#include "activex/office/printer_client_win/virtual_printer_client.h"

namespace pelmora {

PrintResult PrintDocumentToImages(const std::wstring& file, const std::wstring& options, WaitClock& clock,
                                  const ConversionLimits& limits) {
    PrintRequest request;
    request.file = file;
    request.options = options;
    // The editor names the thread's work folder when it is made; a caller without one gets it here.
    const std::wstring& workFolder = CurrentThreadState().workFolder;
    request.workFolder = workFolder.empty() ? GetWorkFolder(false) : workFolder;
    request.timeStamp = GetTimeStamp();
    VirtualPrinterClient printer(clock, limits);
    // Declared after the printer client and so destroyed before it: the application is closed
    // while the client still exists.
    OfficePrintSession application;
    WorkFolderJobFiles files;
    return PrintToImages(request, printer, application, files, [] { ProcessPendingMessages(); });
}

bool PrintDocumentToImages(const std::wstring& file, const std::wstring& options, std::wstring& html) {
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    // Emptied before `file` and `options` are read, so it must not be the same string as either.
    html.clear();
    PumpingClock clock;
    PrintResult result = PrintDocumentToImages(file, options, clock, ConversionLimits());
    thread.errorText = std::move(result.errorText);
    html = std::move(result.html);
    return result.ok;
}

}  // namespace pelmora
