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

// Adds the printer `name`; false (and why, on the output) when the prefix cannot have one.
inline bool InstallTestPrinter(const wchar_t* name) {
    const wchar_t* driverName = L"Pelmora Test PostScript";
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring ppd = std::wstring(temp) + L"pelmora-test.ppd";
    std::ofstream(std::filesystem::path(ppd)) << "*PPD-Adobe: \"4.3\"\n*ModelName: \"Pelmora Test\"\n";
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(driverName);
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
    printer.pDriverName = const_cast<LPWSTR>(driverName);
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
