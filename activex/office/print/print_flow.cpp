#include "activex/office/print/print_flow.h"

#include "activex/office/print/print_job.h"
#include "activex/office/word/word_files.h"

namespace pelmora {

namespace {

// One request from the printer's switch to its end; the destructor is the flow's Ending.
class PrintRun {
public:
    PrintRun(const PrintRequest& request, PrinterClient& printer, PrintingApplication& application, JobFiles& files,
             const std::function<void()>& pump)
        : request_(request), printer_(printer), application_(application), files_(files), pump_(pump) {}
    ~PrintRun() { End(); }

    PrintResult Run();

private:
    PrintResult Fail(std::wstring errorText) {
        PrintResult result;
        result.errorText = std::move(errorText);
        return result;
    }
    std::optional<std::wstring> OpenDocument(const std::wstring& choice);
    // Sets the document's own paper as the printer's default form. A failure's text.
    std::optional<std::wstring> MatchPaper(const std::wstring& choice);
    std::optional<std::wstring> FormForCustomSize();
    bool WriteSettings(const std::wstring& pictureType);
    void End();

    const PrintRequest& request_;
    PrinterClient& printer_;
    PrintingApplication& application_;
    JobFiles& files_;
    const std::function<void()>& pump_;
    const std::wstring printerName_ = kVirtualPrinterName;
    bool switched_ = false;
    std::wstring previousPrinter_;
    bool jobWritten_ = false;  // the settings name the job's files
    bool succeeded_ = false;
};

std::optional<std::wstring> PrintRun::OpenDocument(const std::wstring& choice) {
    if (auto failure = application_.CreateApp(choice)) return failure;
    return application_.OpenFile(request_.file);
}

std::optional<std::wstring> PrintRun::FormForCustomSize() {
    const auto centimetres = application_.PageSizeCentimetres();
    const auto size = centimetres ? CustomFormSize(centimetres->first, centimetres->second) : std::nullopt;
    if (!size) return std::nullopt;
    std::wstring name;
    if (printer_.FindFormBySize(printerName_, *size, name) > 0) return name;
    name = CustomFormName(*size);
    if (printer_.AddPrinterForm(printerName_, *size, name)) return name;
    return std::nullopt;  // the spooler refused the form: the job prints on A4
}

std::optional<std::wstring> PrintRun::MatchPaper(const std::wstring& choice) {
    // A paper that cannot be read is taken for A4, the form already set.
    const int32_t paper = application_.PaperNumber().value_or(kWordPaperA4);
    if (paper == kWordPaperA4) return std::nullopt;
    std::wstring form = WordPaperFormName(paper);
    if (form.empty()) {
        auto custom = FormForCustomSize();
        if (!custom) return std::nullopt;
        form = std::move(*custom);
    }
    // The application takes the printer's default form when it opens the document.
    application_.CloseApp();
    if (!printer_.SetDefaultPaperSize(printerName_, form)) return L"Printer:" + form;
    return OpenDocument(choice);
}

bool PrintRun::WriteSettings(const std::wstring& pictureType) {
    const auto settings = PrintJobSettings(pictureType, request_.timeStamp, request_.workFolder);
    if (!printer_.SetParam(printerName_, settings.front().first, settings.front().second)) return false;
    jobWritten_ = true;
    for (size_t i = 1; i < settings.size(); ++i) printer_.SetParam(printerName_, settings[i].first, settings[i].second);
    // A progress value left from an earlier job would end this one's wait at once.
    bool reset = true;
    for (const auto& [key, value] : ProgressReset()) reset = printer_.SetParam(printerName_, key, value) && reset;
    return reset;
}

PrintResult PrintRun::Run() {
    if (!printer_.IsPrinterExist(printerName_)) return Fail(L"Printer:NotExist");
    if (!printer_.IsPrintSpoolerRunning() && !printer_.StartPrintSpooler()) return Fail(L"Printer:SpoolerNotRunning");
    if (!printer_.SwitchDefaultPrinter(printerName_, previousPrinter_)) return Fail(L"Printer:SetDefault");
    switched_ = true;
    pump_();
    if (!printer_.SetDefaultPaperSize(printerName_, L"A4")) return Fail(L"Printer:A4");

    const std::wstring pictureType = PictureType(request_.options);
    const std::wstring choice = PrintApplicationChoice(request_.options);
    if (auto failure = OpenDocument(choice)) return Fail(std::move(*failure));
    if (auto failure = MatchPaper(choice)) return Fail(std::move(*failure));

    if (!WriteSettings(pictureType)) return Fail(L"Printer:Registry");

    if (!application_.PrintOut()) {
        application_.CloseApp();
        pump_();
        if (!printer_.PrintFile(request_.file)) return Fail(L"PrintOut");
    }
    switch (printer_.WaitForConversion(printerName_)) {
        case ConversionEnd::Ended:
            break;
        case ConversionEnd::PrinterGone:
            return Fail(L"Printer:NotExist");
        case ConversionEnd::NotBegun:
        case ConversionEnd::NotEnded:
            return Fail(L"Printer:Timeout");
    }

    // The converter writes "end" also when it could write no page; that job has failed.
    const auto count = ParseProgressCount(printer_.GetParam(printerName_, L"r_filecount"));
    if (count && *count == 0) return Fail(kPrinterNoPages);
    PrintResult result;
    result.ok = true;
    result.html = PrintOutputTags(request_.workFolder, request_.timeStamp, count.value_or(0), pictureType,
                                  [&](const std::wstring& path) { return files_.Exists(path); });
    succeeded_ = true;
    return result;
}

void PrintRun::End() {
    if (switched_ && previousPrinter_ != printerName_ && !previousPrinter_.empty()) {
        std::wstring ignored;
        printer_.SwitchDefaultPrinter(previousPrinter_, ignored);
    }
    application_.CloseApp();
    // A failed job leaves none of its files; a finished one only its outputs.
    if (jobWritten_) files_.RemoveJobFiles(PrintJobFilePrefix(request_.workFolder, request_.timeStamp), succeeded_);
}

}  // namespace

PrintResult PrintToImages(const PrintRequest& request, PrinterClient& printer, PrintingApplication& application,
                          JobFiles& files, const std::function<void()>& pumpMessages) {
    pumpMessages();
    return PrintRun(request, printer, application, files, pumpMessages).Run();
}

}  // namespace pelmora
