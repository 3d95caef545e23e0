#pragma once
// A printer of the Wine prefix for the tests that need one: the PostScript driver on the port
// "FILE:". Printers are one for the whole prefix: tests using these hold the "printers" lock.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/win/owners.h"

namespace pelmora::testing {

// A printer driver of the tests: the PostScript driver with a printer description of its own.
struct TestPrinterDriver {
    const wchar_t* name;
    const wchar_t* descriptionFile;  // in the temporary folder
    const char* description;
};

// The plainest description: no papers of its own.
inline constexpr TestPrinterDriver kPlainTestDriver = {L"Pelmora Test PostScript", L"pelmora-test.ppd",
                                                       "*PPD-Adobe: \"4.3\"\n*ModelName: \"Pelmora Test\"\n"};

// A description that names its papers and their sizes, which the page-setup dialog needs.
inline constexpr TestPrinterDriver kPapersTestDriver = {
    L"Pelmora Test PostScript Papers", L"pelmora-test-papers.ppd",
    "*PPD-Adobe: \"4.3\"\n"
    "*ModelName: \"Pelmora Test Papers\"\n"
    "*NickName: \"Pelmora Test Papers\"\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*PaperDimension Letter/Letter: \"612 792\"\n"};

// Adds the printer `name` of `testDriver`; false (and why, on the output) when the prefix cannot
// have one.
inline bool InstallTestPrinter(const wchar_t* name, const TestPrinterDriver& testDriver = kPlainTestDriver) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring ppd = std::wstring(temp) + testDriver.descriptionFile;
    std::ofstream(std::filesystem::path(ppd)) << testDriver.description;
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(testDriver.name);
    driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
    driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
    driver.pDataFile = const_cast<LPWSTR>(ppd.c_str());
    driver.pDefaultDataType = const_cast<LPWSTR>(L"RAW");
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        std::printf("AddPrinterDriverExW: %lu\n", GetLastError());
    PRINTER_INFO_2W printer = {};
    printer.pPrinterName = const_cast<LPWSTR>(name);
    printer.pPortName = const_cast<LPWSTR>(L"FILE:");
    printer.pDriverName = const_cast<LPWSTR>(testDriver.name);
    printer.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
    printer.pDatatype = const_cast<LPWSTR>(L"RAW");
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    const UniquePrinter handle(AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer)));
    if (!handle) {
        std::printf("AddPrinterW: %lu\n", GetLastError());
        return false;
    }
    return true;
}

inline void RemoveTestPrinter(const wchar_t* name) {
    UniquePrinter handle;
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(const_cast<LPWSTR>(name), handle.out(), &access)) return;
    // A printer that stays makes the test that needs it gone fail visibly.
    DeletePrinter(handle.get());
}

}  // namespace pelmora::testing
