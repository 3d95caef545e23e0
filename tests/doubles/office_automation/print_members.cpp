/*
 * Answers page measurements from a document's manifest and carries a print job through to page
 * images. CreateSections starts a chain in which Sections hands out PageSetup, filled by PrintKeys
 * from the manifest. PrintDocument asks Windows for the default printer and its status, and for
 * the virtual printer goes on to write one image per page and then start the converter. The images
 * come first, since the converter is given only their base path and count.
 */
#include "tests/doubles/office_automation/print_members.h"

#include <winspool.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/environment.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"
#include "tests/doubles/office_automation/double_config.h"

namespace office_double {

namespace {

const wchar_t kVirtualPrinter[] = L"PelmoraPrinter";

// The manifest's keys that printing reads (double_config.cpp reads the others).
std::map<std::wstring, std::wstring> PrintKeys(const std::wstring& document) {
    // A document without a manifest gives an empty map, and the callers then use their defaults.
    std::map<std::wstring, std::wstring> keys;
    std::ifstream file((document + L".manifest").c_str());
    std::string line;
    while (std::getline(file, line)) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line[0] == '#') continue;
        // The key is lower-cased but not trimmed: "PrintJob=broken" is taken, "printjob =broken"
        // is not. When a key comes twice, the later line wins.
        std::wstring key = Lower(pelmora::Utf8ToWide(line.substr(0, equals)));
        std::wstring value = pelmora::Utf8ToWide(line.substr(equals + 1));
        while (!value.empty() && (value.back() == L'\r' || value.back() == L' ')) value.pop_back();
        if (key == L"paper" || key == L"pagesize" || key == L"printjob") keys[key] = value;
    }
    return keys;
}

class PageSetup final : public NamedDispatch {
public:
    PageSetup(std::wstring progId, std::map<std::wstring, std::wstring> keys)
        : progId_(std::move(progId)), keys_(std::move(keys)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"PaperSize", L"PageWidth", L"PageHeight"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>&, VARIANT* result) override {
        Log(progId_, L"PageSetup." + member);
        if (member == L"PaperSize") {
            const auto paper = keys_.find(L"paper");
            if (paper == keys_.end()) return ReturnLong(result, 7);
            if (paper->second == L"fail") throw MemberFailure{L"The paper size cannot be read"};
            return ReturnLong(result, _wtol(paper->second.c_str()));
        }
        // A4 in points unless the manifest gives the size.
        float width = 595.3f, height = 841.9f;
        const auto size = keys_.find(L"pagesize");
        // swscanf leaves alone what it cannot read: 612,792 replaces both sizes, while 612 by
        // itself keeps the height of 841.9.
        if (size != keys_.end()) swscanf(size->second.c_str(), L"%f,%f", &width, &height);
        if (!result) return;
        result->vt = VT_R4;
        result->fltVal = member == L"PageWidth" ? width : height;
    }

private:
    std::wstring progId_;
    std::map<std::wstring, std::wstring> keys_;
};

// Sections and Sections.Item(n): every section has the document's page setup.
class Sections final : public NamedDispatch {
public:
    Sections(std::wstring progId, std::wstring path) : progId_(std::move(progId)), path_(std::move(path)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Item", L"PageSetup", L"Count"};
        return names;
    }
    // Item only logs its index and gives another Sections for the same path, so a page setup asked
    // for with or without Item comes from the last line. The manifest is read anew there at each
    // request.
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        if (member == L"Count") return ReturnLong(result, 1);
        if (member == L"Item") {
            Log(progId_, L"Sections.Item " + Text(arguments.empty() ? nullptr : arguments[0]));
            return ReturnObject(result, pelmora::MakeComObject<Sections>(progId_, path_));
        }
        ReturnObject(result, pelmora::MakeComObject<PageSetup>(progId_, PrintKeys(path_)));
    }

private:
    std::wstring progId_;
    std::wstring path_;
};

// The entry has the form name,driver,port, so PelmoraPrinter,winspool,Ne00: gives PelmoraPrinter.
// An entry with no comma is returned whole.
std::wstring DefaultPrinter() {
    wchar_t entry[1024] = {};
    GetProfileStringW(L"windows", L"device", L"", entry, 1024);
    const std::wstring text = entry;
    return text.substr(0, text.find(L','));
}

// PRINTER_STATUS_* of the installed printer; none when it is not installed.
bool PrinterStatus(const std::wstring& name, DWORD& status) {
    pelmora::UniquePrinter printer;
    if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), printer.out(), nullptr)) return false;
    DWORD needed = 0;
    // This call only asks for the size: level 2 puts its strings behind the structure, so the size
    // differs from printer to printer. status is written only when the second call succeeds.
    GetPrinterW(printer.get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : 1);
    if (!GetPrinterW(printer.get(), 2, buffer.data(), needed, &needed)) return false;
    status = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->Status;
    return true;
}

// The 64-bit view is asked for explicitly, so a 32-bit process reads the same key as a 64-bit one.
// A missing key or value, or one too long for the buffer, gives an empty string.
std::wstring Setting(const wchar_t* name) {
    pelmora::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\PelmoraPrinter", 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                      key.out()) != ERROR_SUCCESS)
        return L"";
    wchar_t value[1024] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(key.get(), nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return L"";
    return value;
}

// Bytes that no image decoder takes, as a broken driver might write them.
bool WriteBrokenPageImage(const std::wstring& path) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out << "not an image";
    return out.good();
}

// A page as the output stage writes it: a 24-bit BMP, rows upside down for the converter to flip.
bool WritePageImage(const std::wstring& path, int page) {
    // A width of 64 makes rows of 192 bytes, a multiple of four as BMP requires, so no padding is
    // needed. The file is 54 bytes of headers and 192 * 48 = 9216 of pixels, 9270 in all.
    const int width = 64, height = 48, stride = width * 3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = stride * height;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<BYTE> pixels(info.biSizeImage, 0xFF);
    // Clearing the blue byte turns white into yellow in the first stored row: 24 pixels for page
    // 3, the whole row of 64 from page 8 on.
    for (int x = 0; x < width && x < page * 8; ++x) pixels[x * 3] = 0;  // a mark as wide as the page number
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return out.good();
}

// CreateProcessW may write into its command line, so it gets the string's own buffer. A converter
// that cannot start is only logged, and PrintDocument still ends normally.
void StartConverter(const std::wstring& converter, const std::wstring& basePath, int pages) {
    std::wstring commandLine = L"\"" + converter + L"\" \"" + basePath + L"\" " + std::to_wstring(pages);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(converter.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        Log(L"printer", L"ConverterNotStarted " + std::to_wstring(GetLastError()));
        return;
    }
    // The output stage does not wait for the converter: the job is done once it is handed over.
    const pelmora::UniqueKernelHandle processHandle(process.hProcess);
    // Closing the two handles on return does not end the converter.
    const pelmora::UniqueKernelHandle threadHandle(process.hThread);
    Log(L"printer", L"ConverterStarted " + commandLine);
}

}  // namespace

Microsoft::WRL::ComPtr<NamedDispatch> CreateSections(const std::wstring& progId, const std::wstring& path) {
    return pelmora::MakeComObject<Sections>(progId, path);
}

// Input and arithmetic are single precision: 72 points give 2.54, and 595.3 about 21.0. The
// conversion runs before result is looked at, so a bad value throws even when no answer is wanted.
void ReturnPointsAsCentimetres(const VARIANT* points, VARIANT* result) {
    pelmora::UniqueVariant value;
    if (!points || FAILED(VariantChangeTypeEx(value.out(), const_cast<VARIANT*>(points), LOCALE_INVARIANT, 0, VT_R4)))
        throw MemberFailure{L"Type mismatch"};
    if (!result) return;
    result->vt = VT_R4;
    result->fltVal = value.get()->fltVal / 72.0f * 2.54f;
}

void PrintDocument(const std::wstring& progId, const std::wstring& path, int pages) {
    const std::wstring job = PrintKeys(path)[L"printjob"];
    if (job == L"deleteprinter") {
        pelmora::UniquePrinter printer;
        // DeletePrinter needs a handle opened with administrative access, which the default access
        // does not give. This step precedes the lookup of the default printer, so the status check
        // below meets the change.
        PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (OpenPrinterW(const_cast<LPWSTR>(kVirtualPrinter), printer.out(), &access)) DeletePrinter(printer.get());
        Log(L"printer", L"Deleted");
    }
    const std::wstring printer = DefaultPrinter();
    DWORD status = 0;
    if (!PrinterStatus(printer, status)) throw MemberFailure{L"There is no printer installed: " + printer};
    Log(progId, L"Printed to " + printer);
    if (printer != kVirtualPrinter) return;
    if (status & PRINTER_STATUS_PAUSED) {
        Log(L"printer", L"Paused");
        return;  // the job waits in the queue
    }
    // The output stage: the page images, then one start of the converter.
    const std::wstring basePath = Setting(L"path") + Setting(L"file_name");
    for (int page = 1; page <= pages; ++page) {
        const std::wstring image = basePath + L"_" + std::to_wstring(page);
        if (!(job == L"broken" ? WriteBrokenPageImage(image) : WritePageImage(image, page))) {
            Log(L"printer", L"PageNotWritten " + std::to_wstring(page));
            return;  // a job whose pages cannot be written never reaches the converter
        }
    }
    const std::wstring converter = pelmora::EnvironmentText(L"PELMORA_OFFICE_DOUBLE_CONVERTER");
    if (converter.empty()) return;
    StartConverter(converter, basePath, pages);
}

}  // namespace office_double
