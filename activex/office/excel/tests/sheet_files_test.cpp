// Names and sheet lists of the spreadsheet converters.
#include <gtest/gtest.h>

#include <vector>

#include "activex/office/excel/sheet_files.h"

namespace pelmora {
namespace {

// Ends in a backslash because the functions under test add none.
const std::wstring kFolder = L"C:\\Temp\\Pelmora\\";

TEST(SheetFiles, PublishedSheetsCarryThePlainSheetNumber) {
    EXPECT_EQ(SheetExportFileName(kFolder, 2), L"C:\\Temp\\Pelmora\\Pelmora_Temp_Excel_Sheet2.html");
    // Two digits show that the number is neither padded nor cut.
    EXPECT_EQ(SheetExportFileName(kFolder, 12), L"C:\\Temp\\Pelmora\\Pelmora_Temp_Excel_Sheet12.html");
    EXPECT_EQ(SheetDivisionId(3), L"Pelmora_Excel_Sheet_Div3");
}

TEST(SheetFiles, WorkbookPagesArePaddedToThreeDigits) {
    EXPECT_EQ(WorkbookExportFileName(kFolder), L"C:\\Temp\\Pelmora\\Pelmora_Temp_ET.htm");
    EXPECT_EQ(WorkbookPagesFolder(kFolder), L"C:\\Temp\\Pelmora\\Pelmora_Temp_ET.files\\");
    EXPECT_EQ(WorkbookStyleSheetFile(kFolder), L"C:\\Temp\\Pelmora\\Pelmora_Temp_ET.files\\stylesheet.css");
    EXPECT_EQ(WorkbookSheetPageFile(kFolder, 1), L"C:\\Temp\\Pelmora\\Pelmora_Temp_ET.files\\sheet001.htm");
    // A number wider than the padding keeps all its digits; cutting it to three would name another
    // sheet's page.
    EXPECT_EQ(WorkbookSheetPageFile(kFolder, 1234), L"C:\\Temp\\Pelmora\\Pelmora_Temp_ET.files\\sheet1234.htm");
}

TEST(SheetNames, JoinedByLineEndsOnlyBetweenNames) {
    EXPECT_EQ(JoinSheetNames({L"A", L"B", L"C"}), L"A\r\nB\r\nC");
    EXPECT_EQ(JoinSheetNames({L"Only"}), L"Only");
    // No names give an empty text, without a stray line end.
    EXPECT_EQ(JoinSheetNames({}), L"");
}

TEST(SheetsToConvert, IndexZeroTakesTheWorksheetsWithDataInOrder) {
    // Records each index the predicate is asked about, to prove that every sheet is asked once,
    // from 1 and in order.
    std::vector<int32_t> asked;
    const auto data = SheetsToConvert(0, 3, [&](int32_t i) {
        asked.push_back(i);
        // Sheet 2 is the one without data, so 1 and 3 are left: the numbers stay those of the
        // workbook and are not closed up.
        return i != 2;
    });
    EXPECT_EQ(data, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(SheetsToConvert(0, 2, [](int32_t) { return false; }).empty());
    // The predicate would say yes, but with a count of 0 the loop never asks it.
    EXPECT_TRUE(SheetsToConvert(0, 0, [](int32_t) { return true; }).empty());
}

TEST(SheetsToConvert, AChosenSheetIsTakenUntested) {
    // One index inside the count of 3, one beyond it and one negative: each comes back unchanged,
    // so a wrong number has to be dealt with by the caller.
    for (int32_t index : {2, 9, -1}) {
        bool asked = false;
        EXPECT_EQ(SheetsToConvert(index, 3,
                                  [&](int32_t) {
                                      asked = true;
                                      // Answering no makes the test strict: if the predicate were
                                      // used, the list would come back empty.
                                      return false;
                                  }),
                  (std::vector<int32_t>{index}));
        EXPECT_FALSE(asked);
    }
}

}  // namespace
}  // namespace pelmora
