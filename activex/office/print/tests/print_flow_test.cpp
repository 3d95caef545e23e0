// The print-to-images flow over a recording printer, application and work folder.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "activex/office/print/print_flow.h"
#include "activex/office/print/print_job.h"

namespace pelmora {
namespace {

// The constant is used here, while the expected logs spell the printer's name out, so a changed
// constant makes those tests fail.
const std::wstring kPrinter = kVirtualPrinterName;
const std::wstring kFolder = L"C:\\Work\\";
const std::wstring kStamp = L"20240301101500123";

// Everything the flow asks, in one log, so that the order of the steps is checked as one.
struct World {
    // The printer, the application and the work folder append to this same list through a
    // reference, so the World must outlive them.
    std::vector<std::wstring> log;
    void Note(std::wstring line) { log.push_back(std::move(line)); }
    bool Saw(const std::wstring& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    size_t Count(const std::wstring& line) const { return std::count(log.begin(), log.end(), line); }
};

class FakePrinter : public PrinterClient {
public:
    explicit FakePrinter(World& world) : world_(world) {}

    // The starting values describe a job that succeeds; a test changes just what it is about.
    bool exists = true;
    bool spoolerRunning = true;
    // What a start attempt leads to: StartPrintSpooler copies it into spoolerRunning and returns
    // it.
    bool spoolerStarts = false;
    std::wstring defaultPrinter = L"Office Laser";
    std::vector<PrinterForm> forms = {{L"Letter", {215900, 279400}}, {L"A4", {210000, 297000}}};
    bool addFormRefused = false;
    // Setting one of these keys is still logged but returns false and stores nothing.
    std::set<std::wstring> failingKeys;
    std::map<std::wstring, std::wstring> values;
    // Returned at once by WaitForConversion, so no clock is needed in these tests.
    ConversionEnd conversion = ConversionEnd::Ended;
    std::wstring fileCount = L"2";
    bool shellPrints = true;

    bool IsPrinterExist(const std::wstring& printer) override { return exists && printer == kPrinter; }
    bool IsPrintSpoolerRunning() override { return spoolerRunning; }
    bool StartPrintSpooler() override {
        world_.Note(L"StartPrintSpooler");
        spoolerRunning = spoolerStarts;
        return spoolerRunning;
    }
    bool SwitchDefaultPrinter(const std::wstring& printer, std::wstring& originalName) override {
        world_.Note(L"SwitchDefaultPrinter " + printer);
        // The previous name is handed out before the new one is checked, so a caller gets it even
        // when the switch is refused.
        originalName = defaultPrinter;
        // Only these two printers exist here; a switch to an empty name would be refused.
        if (printer != kPrinter && printer != L"Office Laser") return false;
        defaultPrinter = printer;
        return true;
    }
    bool SetDefaultPaperSize(const std::wstring& printer, const std::wstring& formName) override {
        world_.Note(L"SetDefaultPaperSize " + formName);
        // A form must be in the list before it can become the default, so the order of
        // AddPrinterForm and SetDefaultPaperSize matters.
        return printer == kPrinter && FormPositionByName(forms, formName) > 0;
    }
    size_t FindFormBySize(const std::wstring&, FormSize size, std::wstring& formName) override {
        world_.Note(L"FindFormBySize " + CustomFormName(size));
        const size_t position = FormPositionBySize(forms, size);
        // The position counts from one, hence the subtraction; on 0 the caller's name stays
        // untouched.
        if (position) formName = forms[position - 1].name;
        return position;
    }
    bool AddPrinterForm(const std::wstring&, FormSize size, const std::wstring& formName) override {
        world_.Note(L"AddPrinterForm " + formName);
        if (addFormRefused) return false;
        // The new form stays in the list, so a later search by its size finds it, also in a second
        // job on the same printer.
        forms.push_back({formName, size});
        return true;
    }
    bool SetParam(const std::wstring& printer, const std::wstring& key, const std::wstring& value) override {
        EXPECT_EQ(printer, kPrinter);
        // Logged before the refusal, so the log shows the attempt as well as the success.
        world_.Note(L"SetParam " + key + L"=" + value);
        if (failingKeys.count(key)) return false;
        values[key] = value;
        return true;
    }
    std::wstring GetParam(const std::wstring&, const std::wstring& key) override {
        // The flow itself resets r_filecount to 0 through SetParam. Reading that stored value back
        // would make each job look empty, so the count comes from its own field, standing for what
        // the converter wrote since.
        return key == L"r_filecount" ? fileCount : values[key];
    }
    ConversionEnd WaitForConversion(const std::wstring&) override {
        world_.Note(L"Wait");
        return conversion;
    }
    bool PrintFile(const std::wstring& file) override {
        world_.Note(L"PrintFile " + file);
        return shellPrints;
    }

private:
    World& world_;
};

class FakeApplication : public PrintingApplication {
public:
    explicit FakeApplication(World& world) : world_(world) {}

    // Empty means success; a text is the failure and goes into the result's error text unchanged.
    std::optional<std::wstring> createFailure;
    std::optional<std::wstring> openFailure;
    // A4 is the form the flow sets before it opens the document, so with this value the
    // application is not opened a second time.
    std::optional<int32_t> paper = kWordPaperA4;
    std::optional<std::pair<double, double>> pageSize;
    bool printsOut = true;

    std::optional<std::wstring> CreateApp(const std::wstring& choice) override {
        world_.Note(L"CreateApp " + choice);
        // A failed creation leaves the application closed, but a failed OpenFile leaves it open,
        // and the flow has to close it then.
        if (!createFailure) open_ = true;
        return createFailure;
    }
    std::optional<std::wstring> OpenFile(const std::wstring& file) override {
        world_.Note(L"OpenFile " + file);
        return openFailure;
    }
    std::optional<int32_t> PaperNumber() override { return paper; }
    std::optional<std::pair<double, double>> PageSizeCentimetres() override { return pageSize; }
    bool PrintOut() override {
        world_.Note(L"PrintOut");
        return printsOut;
    }
    bool open() const { return open_; }
    void CloseApp() override {
        // Closing twice leaves one line in the log, so the expected logs don't depend on how often
        // the flow closes to be sure.
        if (open_) world_.Note(L"CloseApp");
        open_ = false;
    }

private:
    World& world_;
    bool open_ = false;
};

class FakeFiles : public JobFiles {
public:
    explicit FakeFiles(World& world) : world_(world) {}
    std::set<std::wstring> present;
    bool Exists(const std::wstring& path) override { return present.count(path) > 0; }
    void RemoveJobFiles(const std::wstring& prefix, bool pageImagesOnly) override {
        // The two kinds of removal get different lines because they belong to different outcomes:
        // page images after a success, all the job's files after a failure. Nothing leaves
        // `present`, so a removal can't change what Exists says.
        world_.Note(std::wstring(pageImagesOnly ? L"RemovePageImages " : L"RemoveJobFiles ") + prefix);
    }

private:
    World& world_;
};

class PrintFlow : public ::testing::Test {
protected:
    PrintResult Print(const std::wstring& options = L"imgtype:png") {
        PrintRequest request{L"C:\\Docs\\a.doc", options, kFolder, kStamp};
        // The callback only counts its calls; the flow runs it between its slow steps.
        return PrintToImages(request, printer, application, files, [&] { ++pumps; });
    }
    std::wstring Output(int number, const wchar_t* type = L"png") {
        return PrintOutputFileName(kFolder, kStamp, number, type);
    }
    std::wstring Tag(int number, const wchar_t* type = L"png") {
        return L"<img src=\"" + Output(number, type) + L"\" border=0><br>";
    }

    // Must stay above the three fakes: members are built in the order of their declaration, and
    // each fake takes a reference to it.
    World world;
    FakePrinter printer{world};
    FakeApplication application{world};
    FakeFiles files{world};
    int pumps = 0;
};

TEST_F(PrintFlow, AnA4DocumentPrintsOnceAndCollectsTheOutputs) {
    // Two outputs, matching the printer's default count of "2".
    files.present = {Output(1), Output(2)};
    const PrintResult result = Print();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.errorText, L"");
    EXPECT_EQ(result.html, Tag(1) + Tag(2));
    // The order matters as much as the steps. The settings and the progress reset come before
    // PrintOut, as an "end" left from an earlier job would otherwise finish the wait at once. The
    // default printer is given back only after the wait, and before the application closes.
    const std::vector<std::wstring> expected = {
        L"SwitchDefaultPrinter PelmoraPrinter",
        L"SetDefaultPaperSize A4",
        L"CreateApp 1",
        L"OpenFile C:\\Docs\\a.doc",
        L"SetParam file_format=png",
        L"SetParam originalname=false",
        L"SetParam jobid=false",
        L"SetParam file_name=" + kStamp,
        L"SetParam jpg_quality=100",
        L"SetParam color=24",
        L"SetParam path=" + kFolder,
        L"SetParam load_extapp=false",
        L"SetParam progressflag=apicall",
        L"SetParam r_filecount=0",
        L"SetParam r_pagecount=0",
        L"PrintOut",
        L"Wait",
        L"SwitchDefaultPrinter Office Laser",
        L"CloseApp",
        L"RemovePageImages " + kFolder + kStamp + L"_",
    };
    EXPECT_EQ(world.log, expected);
    // A lower bound only, so the flow may pump more often without breaking this test.
    EXPECT_GE(pumps, 2);
}

TEST_F(PrintFlow, TagsOnlyForOutputsThatExist) {
    // Numbers 1 to 3 are tried and the missing second one is skipped, neither ending the search
    // nor failing the job.
    printer.fileCount = L"3";
    files.present = {Output(1), Output(3)};
    EXPECT_EQ(Print().html, Tag(1) + Tag(3));
}

TEST_F(PrintFlow, GifPicturesAskForEightBitColour) {
    printer.fileCount = L"1";
    files.present = {Output(1, L"gif")};
    const PrintResult result = Print(L"imgtype:gif;api:2");
    EXPECT_EQ(result.html, Tag(1, L"gif"));
    EXPECT_TRUE(world.Saw(L"SetParam color=8"));
    EXPECT_TRUE(world.Saw(L"CreateApp 2"));
    // The picture type is compared with its case: "GIF" isn't recognised and falls back to jpg.
    // The log still holds the first run, but that one asked for gif, so the jpg line can only come
    // from this second run.
    EXPECT_TRUE(Print(L"imgtype:GIF").ok);
    EXPECT_TRUE(world.Saw(L"SetParam file_format=jpg"));
}

TEST_F(PrintFlow, FailuresBeforeTheSwitchChangeNothing) {
    struct Case {
        const char* what;
        bool exists, spooler, spoolerStarts;
        const wchar_t* error;
        bool startTried;
    };
    // The printer is looked for first, so when it is missing the spooler isn't started. When the
    // spooler stays down, the attempt to start it is the only line in the log: no default printer
    // was changed and no application opened.
    const Case cases[] = {
        {"no printer", false, true, false, L"Printer:NotExist", false},
        {"spooler stays down", true, false, false, L"Printer:SpoolerNotRunning", true},
    };
    for (const Case& c : cases) {
        // Each case gets its own World and fakes, so neither log lines nor changed fields carry
        // over to the next.
        World local;
        FakePrinter p(local);
        FakeApplication a(local);
        FakeFiles f(local);
        p.exists = c.exists;
        p.spoolerRunning = c.spooler;
        p.spoolerStarts = c.spoolerStarts;
        const PrintResult result = PrintToImages({L"a.doc", L"", kFolder, kStamp}, p, a, f, [] {});
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.errorText, c.error) << c.what;
        EXPECT_EQ(result.html, L"") << c.what;
        std::vector<std::wstring> expected;
        if (c.startTried) expected.push_back(L"StartPrintSpooler");
        EXPECT_EQ(local.log, expected) << c.what;
        EXPECT_EQ(p.defaultPrinter, L"Office Laser") << c.what;
    }
}

TEST_F(PrintFlow, ASpoolerThatStartsLetsTheJobGoOn) {
    printer.spoolerRunning = false;
    printer.spoolerStarts = true;
    // The start attempt makes spoolerRunning true, and the job then runs to its end instead of
    // stopping with an error.
    EXPECT_TRUE(Print().ok);
    EXPECT_TRUE(world.Saw(L"StartPrintSpooler"));
}

TEST_F(PrintFlow, EveryLaterFailureGivesTheDefaultPrinterBack) {
    struct Case {
        const char* what;
        std::function<void(FakePrinter&, FakeApplication&)> arrange;
        std::wstring error;
        bool filesRemoved;  // the settings named the job's files
    };
    // The last field turns on how far the settings got. A refused file_format is the first
    // setting, so no file name was given to the converter and there is nothing to remove. By the
    // time progressflag or r_pagecount is refused, the job's settings, file_name among them, are
    // written, so its files are removed.
    const Case cases[] = {
        {"A4 form missing", [](FakePrinter& p, FakeApplication&) { p.forms.clear(); }, L"Printer:A4", false},
        {"application missing",
         [](FakePrinter&, FakeApplication& a) { a.createFailure = L"CreateObject:Class not registered"; },
         L"CreateObject:Class not registered", false},
        {"document unreadable", [](FakePrinter&, FakeApplication& a) { a.openFailure = L"Open:Bad file"; },
         L"Open:Bad file", false},
        {"settings key not writable", [](FakePrinter& p, FakeApplication&) { p.failingKeys = {L"file_format"}; },
         L"Printer:Registry", false},
        {"progress reset fails", [](FakePrinter& p, FakeApplication&) { p.failingKeys = {L"progressflag"}; },
         L"Printer:Registry", true},
        {"count reset fails", [](FakePrinter& p, FakeApplication&) { p.failingKeys = {L"r_pagecount"}; },
         L"Printer:Registry", true},
        {"neither application nor shell prints",
         [](FakePrinter& p, FakeApplication& a) {
             // Both ways to print must fail for this error; with only the first one failing, the
             // shell takes over and the job succeeds.
             a.printsOut = false;
             p.shellPrints = false;
         },
         L"PrintOut", true},
        {"converter never begins", [](FakePrinter& p, FakeApplication&) { p.conversion = ConversionEnd::NotBegun; },
         L"Printer:Timeout", true},
        {"converter never ends", [](FakePrinter& p, FakeApplication&) { p.conversion = ConversionEnd::NotEnded; },
         L"Printer:Timeout", true},
        {"printer deleted while printing",
         [](FakePrinter& p, FakeApplication&) { p.conversion = ConversionEnd::PrinterGone; }, L"Printer:NotExist",
         true},
        {"converter wrote no page", [](FakePrinter& p, FakeApplication&) { p.fileCount = L"0"; }, kPrinterNoPages,
         true},
    };
    for (const Case& c : cases) {
        World local;
        FakePrinter p(local);
        FakeApplication a(local);
        FakeFiles f(local);
        c.arrange(p, a);
        // A first page exists in each case, so an empty html means that a failed job hands out no
        // partial result. Without an imgtype option the type is jpg, hence the extension.
        f.present = {PrintOutputFileName(kFolder, kStamp, 1, L"jpg")};
        const PrintResult result = PrintToImages({L"a.doc", L"", kFolder, kStamp}, p, a, f, [] {});
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.errorText, c.error) << c.what;
        EXPECT_EQ(result.html, L"") << c.what;
        EXPECT_EQ(p.defaultPrinter, L"Office Laser") << c.what;
        // Exactly one switch back: a second one from a cleanup that runs twice would show here.
        EXPECT_EQ(local.Count(L"SwitchDefaultPrinter Office Laser"), 1u) << c.what;
        EXPECT_FALSE(a.open()) << c.what;
        EXPECT_EQ(local.Saw(L"RemoveJobFiles " + kFolder + kStamp + L"_"), c.filesRemoved) << c.what;
        // The milder removal belongs to a success; after a failure it must not replace or follow
        // the full one.
        EXPECT_FALSE(local.Saw(L"RemovePageImages " + kFolder + kStamp + L"_")) << c.what;
    }
}

TEST_F(PrintFlow, NoSwitchBackWhenThePrinterWasTheDefaultOrThereWasNone) {
    for (const wchar_t* previous : {L"PelmoraPrinter", L""}) {
        World local;
        FakePrinter p(local);
        FakeApplication a(local);
        FakeFiles f(local);
        p.defaultPrinter = previous;
        EXPECT_TRUE(PrintToImages({L"a.doc", L"", kFolder, kStamp}, p, a, f, [] {}).ok);
        // When the virtual printer already was the default, a needless switch back would log this
        // same line again, so a count of 1 rules that out too.
        EXPECT_EQ(local.Count(L"SwitchDefaultPrinter PelmoraPrinter"), 1u) << previous;
        // The full run on A4 logs 20 lines, and only the switch back falls away, which leaves 19.
        EXPECT_EQ(local.log.size(), 19u) << previous;  // the whole run less the switch back
    }
}

TEST_F(PrintFlow, ANamedPaperBecomesTheDefaultFormAndTheDocumentIsOpenedAgain) {
    // The fake goes on reporting Letter after the second opening, so the flow must take the paper
    // once and not react to it again.
    application.paper = 2;  // Letter
    EXPECT_TRUE(Print().ok);
    const std::vector<std::wstring> expected = {L"SwitchDefaultPrinter PelmoraPrinter",
                                                L"SetDefaultPaperSize A4",
                                                L"CreateApp 1",
                                                L"OpenFile C:\\Docs\\a.doc",
                                                L"CloseApp",
                                                L"SetDefaultPaperSize Letter",
                                                L"CreateApp 1",
                                                L"OpenFile C:\\Docs\\a.doc",
                                                L"SetParam file_format=png"};
    // Only the first nine lines are compared, up to the first setting. They show that the form
    // changes while the application is closed and that the settings wait until the document is
    // open again.
    EXPECT_EQ(std::vector<std::wstring>(world.log.begin(), world.log.begin() + expected.size()), expected);
}

TEST_F(PrintFlow, APaperThePrinterLacksEndsWithItsName) {
    // The paper has a known name, but the fake printer's list holds only Letter and A4, so
    // SetDefaultPaperSize refuses it. Unlike a custom size, a named paper doesn't fall back to A4.
    application.paper = 9;  // A5
    const PrintResult result = Print();
    EXPECT_EQ(result.errorText, L"Printer:A5");
    EXPECT_FALSE(world.Saw(L"PrintOut"));
}

TEST_F(PrintFlow, AnUnreadablePaperIsTakenForA4) {
    application.paper = std::nullopt;
    EXPECT_TRUE(Print().ok);
    // One creation means that the form set at the start was kept and the document wasn't opened
    // again.
    EXPECT_EQ(world.Count(L"CreateApp 1"), 1u);
}

TEST_F(PrintFlow, ACustomSizeAddsAFormOnceAndFindsItTheSecondTime) {
    // 100 is outside the named papers 0 to 9, which sends the flow to the page size: 12.0 x 18.05
    // cm becomes 120000 x 180500 units, and these two numbers also make the form's name.
    application.paper = 100;
    application.pageSize = std::make_pair(12.0, 18.05);
    EXPECT_TRUE(Print().ok);
    EXPECT_TRUE(world.Saw(L"AddPrinterForm 120000x180500"));
    EXPECT_TRUE(world.Saw(L"SetDefaultPaperSize 120000x180500"));
    // The lines of the first job would satisfy or spoil the checks below. The printer keeps its
    // forms, so the second job meets the one just added.
    world.log.clear();
    EXPECT_TRUE(Print().ok);
    EXPECT_TRUE(world.Saw(L"FindFormBySize 120000x180500"));
    EXPECT_FALSE(world.Saw(L"AddPrinterForm 120000x180500"));
    EXPECT_TRUE(world.Saw(L"SetDefaultPaperSize 120000x180500"));
}

TEST_F(PrintFlow, ACustomSizeOfAKnownFormUsesThatForm) {
    application.paper = 100;
    // 21.59 x 27.94 cm is 215900 x 279400 units, the size of Letter, so the existing form is found
    // and none is added.
    application.pageSize = std::make_pair(21.59, 27.94);
    EXPECT_TRUE(Print().ok);
    EXPECT_TRUE(world.Saw(L"SetDefaultPaperSize Letter"));
    EXPECT_FALSE(world.Saw(L"AddPrinterForm 215900x279400"));
}

TEST_F(PrintFlow, ARefusedOrUnreadableCustomSizePrintsOnA4) {
    application.paper = 100;
    application.pageSize = std::make_pair(12.0, 18.0);
    // The size is readable and not yet a form, so the flow gets as far as adding it before the
    // refusal.
    printer.addFormRefused = true;
    EXPECT_TRUE(Print().ok);
    application.pageSize = std::nullopt;
    EXPECT_TRUE(Print().ok);
    EXPECT_EQ(world.Count(L"CreateApp 1"), 2u);  // once per request: never reopened
}

TEST_F(PrintFlow, TheShellPrintsWhenTheApplicationCannot) {
    application.printsOut = false;
    EXPECT_TRUE(Print().ok);
    const auto printOut = std::find(world.log.begin(), world.log.end(), L"PrintOut");
    ASSERT_NE(printOut, world.log.end());
    // The application is closed before the shell gets the file, so the document is no longer open
    // in it when the shell prints.
    EXPECT_EQ(*(printOut + 1), L"CloseApp");
    EXPECT_EQ(*(printOut + 2), L"PrintFile C:\\Docs\\a.doc");
}

TEST_F(PrintFlow, AnUnreadableCountCollectsNothing) {
    // An unreadable count differs from "0": zero pages is a failure with its own error text, while
    // here the job succeeds with no tags. Output 1 exists, so the empty html comes from the count
    // and not from a missing file.
    for (const wchar_t* count : {L"", L"x"}) {
        printer.fileCount = count;
        files.present = {Output(1)};
        const PrintResult result = Print();
        EXPECT_TRUE(result.ok) << count;
        EXPECT_EQ(result.html, L"") << count;
    }
}

}  // namespace
}  // namespace pelmora
