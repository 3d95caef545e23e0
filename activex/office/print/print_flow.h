#pragma once
// The print-to-images flow: a Word or WPS document printed to the virtual printer, whose
// converter writes one image per page into the work folder; the answer is one image tag per
// page. The flow owns the order of the changes outside the library: the default printer (given
// back at every end), the printer's default form, its settings values, and the job's files
// (removed when the job fails).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "activex/office/print/conversion_wait.h"
#include "activex/office/print/paper_forms.h"

namespace pelmora {

// The virtual printer's client. Answers are false (or none, 0, "") when anything fails.
class PrinterClient {
public:
    virtual ~PrinterClient() = default;
    virtual bool IsPrinterExist(const std::wstring& printer) = 0;
    virtual bool IsPrintSpoolerRunning() = 0;
    virtual bool StartPrintSpooler() = 0;
    // Makes the printer the default one; `originalName` gets the previous default's name. (Not named
    // SetDefaultPrinter: the spooler's header makes that name a macro of its own function.)
    virtual bool SwitchDefaultPrinter(const std::wstring& printer, std::wstring& originalName) = 0;
    // False also when the printer has no form of that name.
    virtual bool SetDefaultPaperSize(const std::wstring& printer, const std::wstring& formName) = 0;
    // Position from 1 of the first form of exactly this size, its name in `formName`; 0 when none.
    virtual size_t FindFormBySize(const std::wstring& printer, FormSize size, std::wstring& formName) = 0;
    virtual bool AddPrinterForm(const std::wstring& printer, FormSize size, const std::wstring& formName) = 0;
    virtual bool SetParam(const std::wstring& printer, const std::wstring& key, const std::wstring& value) = 0;
    virtual std::wstring GetParam(const std::wstring& printer, const std::wstring& key) = 0;
    virtual ConversionEnd WaitForConversion(const std::wstring& printer) = 0;
    // Prints through the shell's "print" verb, to the default printer.
    virtual bool PrintFile(const std::wstring& file) = 0;
};

// The office application holding the document.
class PrintingApplication {
public:
    virtual ~PrintingApplication() = default;
    // "0", "1" or "2" (see PrintApplicationChoice); a failure's text ("CreateObject:" + why).
    virtual std::optional<std::wstring> CreateApp(const std::wstring& choice) = 0;
    // A failure's text ("Open:" + why).
    virtual std::optional<std::wstring> OpenFile(const std::wstring& file) = 0;
    // Word's paper number of the first section; none when it cannot be read.
    virtual std::optional<int32_t> PaperNumber() = 0;
    // Page width and height of the first section in centimetres; none when they cannot be read.
    virtual std::optional<std::pair<double, double>> PageSizeCentimetres() = 0;
    // Shows the application minimised and prints the document in the foreground; false on failure.
    virtual bool PrintOut() = 0;
    // Closes the document without saving and quits; failures are skipped. Nothing open: nothing done.
    virtual void CloseApp() = 0;
};

// The work folder's files.
class JobFiles {
public:
    virtual ~JobFiles() = default;
    virtual bool Exists(const std::wstring& path) = 0;
    // Removes the files whose names begin with `prefix`: all of them, or only the page images
    // (the prefix followed by digits alone) when `pageImagesOnly`.
    virtual void RemoveJobFiles(const std::wstring& prefix, bool pageImagesOnly) = 0;
};

struct PrintRequest {
    std::wstring file;
    std::wstring options;     // "imgtype", "api"
    std::wstring workFolder;  // ends in "\"
    std::wstring timeStamp;   // names the job's files
};

struct PrintResult {
    bool ok = false;
    std::wstring errorText;  // the failed step's tag, "" on success
    std::wstring html;       // image tags, "" on failure
};

// The error text of a job whose converter ended without writing any page.
inline constexpr wchar_t kPrinterNoPages[] = L"Printer:NoPages";

PrintResult PrintToImages(const PrintRequest& request, PrinterClient& printer, PrintingApplication& application,
                          JobFiles& files, const std::function<void()>& pumpMessages);

}  // namespace pelmora
