// Every deliverable names the one product version in its version resource, as Explorer's
// properties and installers read it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "pelmora_version.h"
#include "tests/support/wine_path.h"

using namespace pelmora::testing;

namespace {

// The fields start empty or zero, and VersionOf returns them so when a file has no readable
// version resource. A missing deliverable then fails the comparisons below under its own path.
struct Version {
    std::wstring fileVersion;  // the StringFileInfo text
    std::wstring fileName;
    DWORD fileType = 0;
    DWORD numbersHigh = 0, numbersLow = 0;  // the fixed part's file version
};

std::wstring Text(std::vector<char>& data, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    // 040904B0 is language 0x0409, US English, followed by code page 0x04B0, Unicode. Strings
    // stored under another language block are not found and come back as "".
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value) return L"";
    // The length counts the closing null, so "1.2" arrives as 4 and gives three characters. The
    // test for zero keeps the unsigned subtraction from wrapping.
    return std::wstring(value, length > 0 ? length - 1 : 0);
}

Version VersionOf(const std::wstring& path) {
    Version version;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return version;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The pointer leads into data, so the numbers are copied out before that buffer goes.
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        version.fileType = fixed->dwFileType;
        version.numbersHigh = fixed->dwFileVersionMS;
        version.numbersLow = fixed->dwFileVersionLS;
    }
    version.fileVersion = Text(data, L"FileVersion");
    version.fileName = Text(data, L"OriginalFilename");
    return version;
}

}  // namespace

TEST(VersionResources, EveryDeliverableCarriesTheOneVersion) {
    struct Binary {
        const char* path;
        const wchar_t* name;
        DWORD type;
    } const binaries[] = {
        {PATH_OF_Pelmora5, L"Pelmora5.dll", VFT_DLL},
        {PATH_OF_tavk_printui, L"tavk_printui.dll", VFT_DLL},
        {PATH_OF_PelmoraPrinter, L"PelmoraPrinter.exe", VFT_APP},
        {PATH_OF_traydesk, L"traydesk.exe", VFT_APP},
    };
    for (const Binary& binary : binaries) {
        const Version version = VersionOf(WinePath(std::string(binary.path)));
        EXPECT_EQ(version.fileVersion, L"" PELMORA_VERSION_TEXT) << binary.path;
        EXPECT_EQ(version.fileName, binary.name) << binary.path;
        EXPECT_EQ(version.fileType, binary.type) << binary.path;
        // MAKELONG takes the low word first: major 5 and minor 2 give 0x00050002.
        EXPECT_EQ(version.numbersHigh, static_cast<DWORD>(MAKELONG(PELMORA_VERSION_MINOR, PELMORA_VERSION_MAJOR)))
            << binary.path;
        // Likewise the patch number is the high word and the tweak number the low one.
        EXPECT_EQ(version.numbersLow, static_cast<DWORD>(MAKELONG(PELMORA_VERSION_TWEAK, PELMORA_VERSION_PATCH)))
            << binary.path;
    }
}
