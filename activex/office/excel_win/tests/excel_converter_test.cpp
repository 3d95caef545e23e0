// The Excel and WPS spreadsheet converters driving the stand-in spreadsheet programs: sheet
// names, published and saved sheets, sheet pictures, and the failures each reports with every
// application quit and no page of an earlier call read again.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/office/excel_win/microsoft_excel.h"
#include "activex/office/wordhtml/sheet_html.h"
#include "common/win/com_owners.h"
#include "common/win/gdiplus_owners.h"
#include "tests/doubles/office_automation/support/office_double_control.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

std::wstring Workbook(const std::string& name) {
    return SourceTreePath("activex/office/excel_win/tests/fixtures/" + name);
}

std::wstring FixtureText(const std::string& relative) { return ReadTextFile(SourceTreePath(relative)); }

// Pages the expected results are made from. kSheetA and kSheetC stand for worksheets 1 and 3 of
// three.xlsx; kSheetC and kWpsPage stand for worksheets 1 and 3 of book.et.
const char kSheetA[] = "activex/office/wordhtml/tests/fixtures/sheet_import/input.html";
const char kSheetC[] = "activex/office/excel_win/tests/fixtures/sheet_c.html";
const char kWpsPage[] = "activex/office/wordhtml/tests/fixtures/wps_sheet/input.html";
const char kBookCss[] = "activex/office/excel_win/tests/fixtures/book.css";
const wchar_t kOptions[] = L"optimizemode:1";

// What the clean-up makes of a page, for comparison with a converter's result.
WordHtmlResult Cleaned(const std::string& page, const std::string& styleSheet = "") {
    // The request is filled as the converters fill it and goes through the same clean-up. A
    // comparison with it therefore checks which pages were read and in what order they were
    // joined, not the clean-up itself.
    SheetHtmlRequest request;
    request.doFlag = L"import";
    request.options = kOptions;
    request.html = FixtureText(page);
    if (!styleSheet.empty()) request.styleSheet = FixtureText(styleSheet);
    return OptimizeSheetHtml(request);
}

// Finds only tags that begin exactly with this text; an img tag with another attribute before src
// is passed over.
std::vector<std::wstring> TaggedPaths(const std::wstring& html) {
    std::vector<std::wstring> paths;
    const std::wstring open = L"<img src=\"";
    for (size_t at = html.find(open); at != std::wstring::npos; at = html.find(open, at)) {
        at += open.size();
        const size_t end = html.find(L'"', at);
        paths.push_back(html.substr(at, end - at));
    }
    return paths;
}

class SpreadsheetConverterTest : public ::testing::Test {
protected:
    // The error text starts out filled, so a test that expects it empty proves that the converter
    // cleared it.
    void SetUp() override {
        CurrentThreadState().workFolder = GetWorkFolder(true);
        workFolder_ = CurrentThreadState().workFolder;
        CurrentThreadState().errorText = L"from before";
    }
    // Runs after the test's own converters are gone. For both programs the log must show as many
    // quits and releases as creations, which covers the failure paths as well; a program that was
    // never created passes with 0 for all three.
    void TearDown() override {
        for (const char* progId : {"Excel.Application", "ET.Application"}) {
            const std::string p = progId;
            const size_t made = office_.Count(p + " Create");
            EXPECT_EQ(office_.Count(p + " Quit"), made) << office_.LogText();
            EXPECT_EQ(office_.Count(p + " Released"), made) << office_.LogText();
        }
    }
    const std::wstring& error() const { return CurrentThreadState().errorText; }

    // Declared before office_, so it is constructed first and destroyed last.
    ComApartment apartment_;
    OfficeDoubleControl office_;
    std::wstring workFolder_;
};

// A workbook with nothing but chart sheets is still a success, with an empty list. The names start
// as "old" to show that earlier content is replaced.
TEST_F(SpreadsheetConverterTest, SheetNamesOfWorksheetsOnlyJoinedByLineEnds) {
    const struct {
        const char* workbook;
        bool wps;
        const wchar_t* names;
    } cases[] = {
        {"three.xlsx", false, L"A\r\nB\r\nC"},     {"three.xlsx", true, L"A\r\nB\r\nC"},
        {"book.et", true, L"One\r\nTwo\r\nThree"}, {"charts.xlsx", false, L"A"},
        {"only_charts.xls", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workbook);
        std::wstring names = L"old";
        MicrosoftExcel excel;
        WpsExcel wps;
        // The cast gives the conditional a common type, as the two converters are unrelated except
        // for their base class. The call then goes through the interface the editor uses.
        SpreadsheetConverter& converter = c.wps ? static_cast<SpreadsheetConverter&>(wps) : excel;
        EXPECT_TRUE(converter.GetExcelWorkSheetName(Workbook(c.workbook), names)) << error();
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(error(), L"");
    }
    // Names are read without quieting alerts and with update-links left out.
    const std::wstring path = Workbook("three.xlsx");
    // The "-" stands for the omitted update-links argument and True for read-only. The count is 1
    // because the WPS run on the same workbook is logged under the other ProgID. The
    // character-by-character copy of the path suits ASCII paths only.
    EXPECT_EQ(office_.Count("Excel.Application Open " + std::string(path.begin(), path.end()) + "|-|True"), 1u)
        << office_.LogText();
    EXPECT_EQ(office_.LogText().find("DisplayAlerts"), std::string::npos);
}

// Index 0 converts the sheets that hold data. Sheet B of three.xlsx is empty, so A and C are
// published and B leaves no page.
TEST_F(SpreadsheetConverterTest, ExcelPublishesEachWorksheetWithData) {
    MicrosoftExcel excel;
    std::wstring style = L"old", body = L"old";
    ASSERT_TRUE(excel.Excel2HTML(Workbook("three.xlsx"), 0, kOptions, style, body)) << error();
    EXPECT_EQ(error(), L"");
    const WordHtmlResult a = Cleaned(kSheetA), c = Cleaned(kSheetC);
    EXPECT_EQ(style, a.style + c.style);
    EXPECT_EQ(body, a.body + c.body);
    EXPECT_EQ(office_.Count("Excel.Application Publish True"), 2u) << office_.LogText();
    const std::string folder(workFolder_.begin(), workFolder_.end());
    // File name and div id carry the worksheet's position: C is the second sheet published but
    // still gets number 3.
    EXPECT_EQ(office_.Count("Excel.Application PublishObjects.Add 1|" + folder +
                            "Pelmora_Temp_Excel_Sheet3.html|C||0|Pelmora_Excel_Sheet_Div3|"),
              1u)
        << office_.LogText();
    EXPECT_TRUE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet1.html"));
    EXPECT_FALSE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet2.html"));
    EXPECT_TRUE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet3.files\\image001.png"));
    for (const char* option :
         {"AllowPNG True", "RelyOnCSS True", "RelyOnVML False", "UseLongFileNames True", "OrganizeInFolder True"}) {
        // Two sheets were published, yet each option was set once: the options belong to the
        // workbook, not to a single sheet.
        EXPECT_EQ(office_.Count(std::string("Excel.Application WebOptions.") + option), 1u) << option;
    }
}

// Only index 0 tests for data. Sheet 2 is the empty one and is published all the same, because it
// was asked for by number.
TEST_F(SpreadsheetConverterTest, ExcelTakesAChosenSheetUntestedAndRefusesOneThatIsNotThere) {
    MicrosoftExcel excel;
    std::wstring style, body;
    EXPECT_TRUE(excel.Excel2HTML(Workbook("three.xlsx"), 2, kOptions, style, body)) << error();
    EXPECT_EQ(office_.Count("Excel.Application Publish True"), 1u);
    EXPECT_TRUE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet2.html"));

    // One index past the last sheet and one below the first; -1 must not be taken for the "all
    // sheets" value 0.
    for (int16_t index : {int16_t{9}, int16_t{-1}}) {
        style = L"old";
        EXPECT_FALSE(excel.Excel2HTML(Workbook("three.xlsx"), index, kOptions, style, body));
        EXPECT_EQ(error(), L"SetSheet:Subscript out of range");
        EXPECT_EQ(style, L"");
    }
    // The position counts worksheets only, so in a workbook of chart sheets even 1 is out of
    // range.
    EXPECT_FALSE(excel.Excel2HTML(Workbook("only_charts.xls"), 1, kOptions, style, body));
    EXPECT_EQ(error(), L"SetSheet:Subscript out of range");
    // The log runs through the whole test: the one publish is that of the first call, and none of
    // the refused calls added another.
    EXPECT_EQ(office_.Count("Excel.Application Publish True"), 1u) << office_.LogText();
}

// Positions run over the worksheets alone, so a chart sheet is neither counted nor published.
TEST_F(SpreadsheetConverterTest, ExcelLoopsOverWorksheetsSoChartSheetsBreakNothing) {
    MicrosoftExcel excel;
    std::wstring style, body;
    ASSERT_TRUE(excel.Excel2HTML(Workbook("charts.xlsx"), 0, kOptions, style, body)) << error();
    EXPECT_EQ(body, Cleaned(kSheetC).body);
    EXPECT_EQ(office_.Count("Excel.Application Publish True"), 1u);

    style = body = L"old";
    // With no sheet to convert, Excel's converter answers true with empty texts. The WPS converter
    // answers false for the same empty.xlsx, as a later test shows.
    EXPECT_TRUE(excel.Excel2HTML(Workbook("only_charts.xls"), 0, kOptions, style, body)) << error();
    EXPECT_TRUE(excel.Excel2HTML(Workbook("empty.xlsx"), 0, kOptions, style, body)) << error();
    EXPECT_EQ(style + body, L"");
    EXPECT_EQ(office_.Count("Excel.Application Publish True"), 1u) << office_.LogText();
}

// Both workbooks lead to the same page name for sheet 1. The first call leaves a real page there,
// which the failing second call could mistake for its own.
TEST_F(SpreadsheetConverterTest, AFailingPublishIsReportedAndNoEarlierPageIsRead) {
    MicrosoftExcel excel;
    std::wstring style, body;
    ASSERT_TRUE(excel.Excel2HTML(Workbook("three.xlsx"), 1, kOptions, style, body));
    ASSERT_TRUE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet1.html"));

    EXPECT_FALSE(excel.Excel2HTML(Workbook("publish_fails.xls"), 1, kOptions, style, body));
    EXPECT_EQ(error(), L"SaveAs:Excel cannot access the folder.");
    EXPECT_EQ(style + body, L"");
    // The old page and its folder of supporting files are gone even though the publish failed, so
    // they were deleted before it was tried.
    EXPECT_FALSE(FileExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet1.html"));
    EXPECT_FALSE(FolderExists(workFolder_ + L"Pelmora_Temp_Excel_Sheet1.files\\"));
    // With index 0 the failure gets the same tag as with a chosen sheet.
    EXPECT_FALSE(excel.Excel2HTML(Workbook("publish_fails.xls"), 0, kOptions, style, body));
    EXPECT_EQ(error(), L"SaveAs:Excel cannot access the folder.");
}

TEST_F(SpreadsheetConverterTest, OpenAndCreationFailuresCarryTheirTags) {
    MicrosoftExcel excel;
    WpsExcel wps;
    std::wstring style, body, names;
    EXPECT_FALSE(excel.Excel2HTML(Workbook("missing.xlsx"), 0, kOptions, style, body));
    // rfind with position 0 matches at the start only, so this is a "begins with" test; the rest
    // of the message is left open.
    EXPECT_EQ(error().rfind(L"Open:Sorry, we couldn't find", 0), 0u) << error();
    EXPECT_FALSE(wps.Excel2HTML(Workbook("locked.xlsx"), 0, kOptions, style, body));
    EXPECT_EQ(error(), L"Open:The file is locked for editing by another user.");
    EXPECT_FALSE(excel.GetExcelWorkSheetName(Workbook("locked.xlsx"), names));
    EXPECT_EQ(error(), L"Open:The file is locked for editing by another user.");
    EXPECT_FALSE(excel.Excel2Images(Workbook("missing.xlsx"), 0, L"", body));
    EXPECT_EQ(error().rfind(L"Open:", 0), 0u) << error();

    // From here on neither program can be created, so the failure comes before the workbook is
    // touched.
    office_.Refuse(L"Excel.Application,ET.Application");
    EXPECT_FALSE(excel.Excel2HTML(Workbook("three.xlsx"), 0, kOptions, style, body));
    EXPECT_EQ(error().rfind(L"CreateObject:", 0), 0u) << error();
    // The description after the tag is not fixed here, but there has to be one.
    EXPECT_GT(error().size(), std::wstring(L"CreateObject:").size());
    EXPECT_FALSE(wps.GetExcelWorkSheetName(Workbook("book.et"), names));
    EXPECT_EQ(error().rfind(L"CreateObject:", 0), 0u) << error();
}

// Worksheet 2 of book.et is empty, so index 0 gives pages 1 and 3, each cleaned together with the
// workbook's style sheet.
TEST_F(SpreadsheetConverterTest, WpsReadsTheSheetPagesWithTheWorkbookStyleSheet) {
    WpsExcel wps;
    std::wstring style = L"old", body = L"old";
    ASSERT_TRUE(wps.Excel2HTML(Workbook("book.et"), 0, kOptions, style, body)) << error();
    EXPECT_EQ(error(), L"");
    const WordHtmlResult one = Cleaned(kSheetC, kBookCss), three = Cleaned(kWpsPage, kBookCss);
    EXPECT_EQ(style, one.style + three.style);
    EXPECT_EQ(body, one.body + three.body);
    // Guards the comparison above: if the clean-up dropped the style sheet, both sides would lack
    // it and still be equal.
    EXPECT_EQ(one.style.rfind(L"<style>\r\n.et1 {color:blue;}\r\n", 0), 0u) << one.style;
    EXPECT_EQ(three.style.rfind(L"<style>\r\n.et1 {color:blue;}\r\n", 0), 0u) << three.style;
    const std::string folder(workFolder_.begin(), workFolder_.end());
    // One save covers the whole workbook, although two sheets were wanted; the sheet pages are
    // then picked from its folder.
    EXPECT_EQ(office_.Count("ET.Application SaveAs " + folder + "Pelmora_Temp_ET.htm|44"), 1u) << office_.LogText();
    EXPECT_EQ(office_.LogText().find("Publish"), std::string::npos);

    ASSERT_TRUE(wps.Excel2HTML(Workbook("book.et"), 2, kOptions, style, body)) << error();
    EXPECT_EQ(body, L"<table></table>");  // the empty sheet's own page
}

// The converter decides by whether the pages folder exists. The first call leaves one, and unless
// it is deleted the second call would read the pages of book.et as its own.
TEST_F(SpreadsheetConverterTest, WpsWithoutPagesFolderCleansTheWholePageAndNeverAnEarlierOne) {
    WpsExcel wps;
    std::wstring style, body;
    ASSERT_TRUE(wps.Excel2HTML(Workbook("book.et"), 0, kOptions, style, body)) << error();
    ASSERT_TRUE(FolderExists(workFolder_ + L"Pelmora_Temp_ET.files\\"));

    ASSERT_TRUE(wps.Excel2HTML(Workbook("no_folder.et"), 1, kOptions, style, body)) << error();
    // No style sheet is passed here, since it is read only when there is a pages folder. Sheet 1
    // was asked for, but the result is the entire page.
    const WordHtmlResult whole = Cleaned(kWpsPage);
    EXPECT_EQ(style, whole.style);
    EXPECT_EQ(body, whole.body);
    EXPECT_FALSE(FolderExists(workFolder_ + L"Pelmora_Temp_ET.files\\"));
}

// The empty error text is what tells "nothing to convert" from a failure. The answer comes before
// the save, so the log holds no SaveAs.
TEST_F(SpreadsheetConverterTest, WpsAnswersFalseWithoutErrorForAWorkbookWithoutData) {
    WpsExcel wps;
    std::wstring style = L"old", body = L"old";
    EXPECT_FALSE(wps.Excel2HTML(Workbook("empty.xlsx"), 0, kOptions, style, body));
    EXPECT_EQ(error(), L"");
    EXPECT_EQ(style + body, L"");
    EXPECT_EQ(office_.LogText().find("SaveAs"), std::string::npos);

    // A missing sheet is a real failure and does set the error text.
    EXPECT_FALSE(wps.Excel2HTML(Workbook("book.et"), 9, kOptions, style, body));
    EXPECT_EQ(error(), L"SetSheet:Subscript out of range");
}

// Sheet pictures follow the same rule for index 0: the empty sheet B gets none, which leaves two
// paths.
TEST_F(SpreadsheetConverterTest, ExcelSheetPicturesOnePerWorksheetWithData) {
    GdiplusSession gdiplus;
    MicrosoftExcel excel;
    std::wstring body = L"old";
    ASSERT_TRUE(excel.Excel2Images(Workbook("three.xlsx"), 0, L"imgtype:png", body)) << error();
    const std::vector<std::wstring> paths = TaggedPaths(body);
    ASSERT_EQ(paths.size(), 2u) << body;
    // The last seven characters are the three-digit worksheet position and the ending, so sheet 3
    // gives 003 although it is the second picture.
    EXPECT_EQ(paths[0].substr(paths[0].size() - 7), L"001.png");
    EXPECT_EQ(paths[1].substr(paths[1].size() - 7), L"003.png");
    // What comes before the number is the same for all pictures of one call.
    EXPECT_EQ(paths[0].substr(0, paths[0].size() - 7), paths[1].substr(0, paths[1].size() - 7));
    for (const std::wstring& path : paths) EXPECT_TRUE(FileExists(path));

    EXPECT_TRUE(excel.Excel2Images(Workbook("three.xlsx"), 3, L"imgtype:PNG", body)) << error();
    ASSERT_EQ(TaggedPaths(body).size(), 1u) << body;
    // The picture type is compared with regard to case: "PNG" is not "png" and gives a jpg.
    EXPECT_EQ(TaggedPaths(body)[0].substr(TaggedPaths(body)[0].size() - 7), L"003.jpg");
    // Sheet 2 is empty and sheet 9 does not exist. Both answer true with an empty body, whereas
    // Excel2HTML publishes the one and refuses the other.
    for (int16_t index : {int16_t{2}, int16_t{9}}) {
        EXPECT_TRUE(excel.Excel2Images(Workbook("three.xlsx"), index, L"", body)) << index;
        EXPECT_EQ(body, L"") << index;
    }
}

}  // namespace
