// The plug-in library as the core printer driver uses it: exports, class object, reference
// counts, every method of the plug-in object with hand-made parameter blocks, and the pages it adds.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <cstring>
#include <vector>

#include "drv/printui/private_devmode.h"
#include "drv/printui_win/tests/plugin_library.h"

namespace pelmora::printui {
namespace {

using Microsoft::WRL::ComPtr;
using testing::PluginLibrary;

class PluginObjectTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test calls through a null
    // export pointer.
    void SetUp() override { ASSERT_TRUE(library_.loaded()) << "tavk_printui.dll did not load"; }
    PluginLibrary library_;
};

// Release answers the count left after it, which is the count from before the AddRef: an object
// with one holder goes to 2, back to 1, and 1 is returned. The caller must hold a reference, or
// the Release would end the object.
ULONG CountOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST_F(PluginObjectTest, ClassObjectOnlyForThePluginClass) {
    // A non-null marker: finding nullptr afterwards proves that the refused call cleared the
    // pointer itself. It is set again before the second refusal for the same reason.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library_.GetClassObject(IID_IUnknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(library_.GetClassObject(kPluginClassId, IID_IClassFactory, nullptr), E_POINTER);
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library_.GetClassObject(kPluginClassId, kIidPrintOemUi, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(library_.CanUnloadNow(), S_OK);  // the refused class object is gone again
}

// Two things keep the library in memory, live objects and server locks. The test holds one, then
// the other, then neither, and asks CanUnloadNow at each stage.
TEST_F(PluginObjectTest, FactoryCountsAndLocks) {
    ComPtr<IClassFactory> factory = library_.Factory();
    ASSERT_TRUE(factory);
    EXPECT_EQ(CountOf(factory.Get()), 1u);
    EXPECT_EQ(library_.CanUnloadNow(), S_FALSE);
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(factory.As(&unknown), S_OK);
    EXPECT_EQ(CountOf(factory.Get()), 2u);
    // Given back here because this reference would otherwise keep the factory alive past the Reset
    // below, and the final S_OK could not come.
    unknown.Reset();

    void* object = reinterpret_cast<void*>(1);
    // A non-null first argument asks for aggregation, which COM lets a class refuse; the factory
    // itself merely serves as some outer object.
    EXPECT_EQ(factory->CreateInstance(factory.Get(), kIidPrintOemUi, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, kIidPrintOemUi, nullptr), E_POINTER);

    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory.Reset();
    EXPECT_EQ(library_.CanUnloadNow(), S_FALSE);  // locked
    // The lock belongs to the library and not to the factory that took it, so a new factory can
    // undo it. That factory is a temporary released at the end of this statement, which leaves
    // nothing alive for the next check.
    EXPECT_EQ(library_.Factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(library_.CanUnloadNow(), S_OK);
}

TEST_F(PluginObjectTest, PluginInterfacesAndCounts) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(CountOf(plugin.Get()), 1u);
    EXPECT_EQ(library_.CanUnloadNow(), S_FALSE);  // a plug-in object is alive
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(plugin.As(&unknown), S_OK);
    EXPECT_EQ(CountOf(plugin.Get()), 2u);
    ComPtr<IClassFactory> notOffered;
    // As() goes through QueryInterface, so this checks that the plug-in object does not answer for
    // the interface of its own factory.
    EXPECT_EQ(plugin.As(&notOffered), E_NOINTERFACE);
    EXPECT_FALSE(notOffered);
    unknown.Reset();
    // With the IUnknown reference already gone this drops the last one, and the library may be
    // unloaded again.
    plugin.Reset();
    EXPECT_EQ(library_.CanUnloadNow(), S_OK);
}

// The core driver calls by position in the interface table: GetInfo third after IUnknown's three,
// QueryColorProfile fourteenth.
TEST_F(PluginObjectTest, MethodsSitWhereTheCoreDriverCallsThem) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    // A COM object begins with a pointer to its function table. Slots 0 to 2 are IUnknown's, so
    // GetInfo is slot 3. Calling through the raw slot, with the object as explicit first argument,
    // catches a reordered interface declaration that a normal C++ call would hide.
    void** table = *reinterpret_cast<void***>(plugin.Get());
    using GetInfoSlot = HRESULT(STDMETHODCALLTYPE*)(void*, DWORD, void*, DWORD, DWORD*);
    DWORD signature = 0;
    DWORD needed = 0;
    EXPECT_EQ(reinterpret_cast<GetInfoSlot>(table[3])(plugin.Get(), kOemGetSignature, &signature, 4, &needed), S_OK);
    EXPECT_EQ(signature, kPluginSignature);
    using QueryColorProfileSlot =
        HRESULT(STDMETHODCALLTYPE*)(void*, HANDLE, OEMUIOBJ*, DEVMODEW*, void*, ULONG, void*, ULONG*, FLONG*);
    ULONG bytes = 0;
    // With no buffer the method fails but still reports the bytes it needs; the 32 shows that slot
    // 14 reached QueryColorProfile and not some other method that also answers E_FAIL.
    EXPECT_EQ(reinterpret_cast<QueryColorProfileSlot>(table[14])(plugin.Get(), nullptr, nullptr, nullptr, nullptr,
                                                                 kQueryDeviceProfile, nullptr, &bytes, nullptr),
              E_FAIL);
    EXPECT_EQ(bytes, 32u);
    using UpdateExternalFontsSlot = HRESULT(STDMETHODCALLTYPE*)(void*, HANDLE, HANDLE, wchar_t*);
    EXPECT_EQ(reinterpret_cast<UpdateExternalFontsSlot>(table[16])(plugin.Get(), nullptr, nullptr, nullptr), E_NOTIMPL);
}

TEST_F(PluginObjectTest, GetInfo) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    // Each row gives the request and what must come back. The last two columns are the contents of
    // the two output variables after the call, which start at 99 and 0.
    const struct {
        const char* name;
        DWORD mode, bufferBytes;
        HRESULT result;
        DWORD lastError, needed, value;
    } cases[] = {
        {"signature", kOemGetSignature, 4, S_OK, 0, 4, kPluginSignature},
        {"version", kOemGetVersion, 4, S_OK, 0, 4, 1},
        {"3-byte buffer", kOemGetSignature, 3, E_FAIL, ERROR_INSUFFICIENT_BUFFER, 4, 0},
        {"publisher", kOemGetPublisher, 4, E_FAIL, ERROR_NOT_SUPPORTED, 0, 0},
        {"interface version", kOemGetInterfaceVersion, 4, E_FAIL, ERROR_INVALID_PARAMETER, 99, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD value = 0;
        // 99 tells a written count from an untouched one: the publisher request sets it to 0,
        // while the interface version request leaves 99 standing.
        DWORD needed = 99;
        // Cleared so that the error code read below can come only from this call.
        SetLastError(0);
        EXPECT_EQ(plugin->GetInfo(c.mode, &value, c.bufferBytes, &needed), c.result);
        // The error code is compared just for failing rows, as a successful call makes no promise
        // about it.
        if (FAILED(c.result)) {
            EXPECT_EQ(GetLastError(), c.lastError);
        }
        EXPECT_EQ(needed, c.needed);
        EXPECT_EQ(value, c.value);
    }
    DWORD value = 0;
    SetLastError(0);
    // The count pointer is required even when the buffer is large enough.
    EXPECT_EQ(plugin->GetInfo(kOemGetSignature, &value, 4, nullptr), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The third field, the record's version, is fixed at 1; the tests vary the other four.
OemPrivateDevmode Record(uint32_t size, uint32_t signature, uint32_t first, uint32_t second) {
    return OemPrivateDevmode{size, signature, 1, first, second};
}

// One parameter block serves the whole test, so each step sets the pointers it needs and inherits
// the rest from the step before.
TEST_F(PluginObjectTest, DevModeSizeDefaultConvertMerge) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    OEMDMPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    EXPECT_EQ(plugin->DevMode(kOemDevmodeSize, &parameters), S_OK);
    // Five fields of four bytes each.
    EXPECT_EQ(parameters.cbBufSize, 20u);

    // Starts without a signature and with both values at 7, so the comparison with the defaults
    // succeeds only if the call filled them in.
    OemPrivateDevmode output = Record(20, 0, 7, 7);
    parameters.pOEMDMOut = &output;
    EXPECT_EQ(plugin->DevMode(kOemDevmodeDefault, &parameters), S_OK);
    const OemPrivateDevmode defaults = Record(20, kPluginSignature, 0, 0);
    EXPECT_EQ(std::memcmp(&output, &defaults, sizeof output), 0);

    // A record's stated size decides which fields count. 16 bytes reach through the fourth field,
    // so 5 is kept and the second value becomes 0; 4 bytes do not reach the signature, so nothing
    // is kept. For merging, 100 is still accepted and 101 becomes 0, each value judged by itself.
    const struct {
        const char* name;
        DWORD mode;
        OemPrivateDevmode input;
        uint32_t first, second;
    } cases[] = {
        {"convert, shorter record", kOemDevmodeConvert, Record(16, kPluginSignature, 5, 6), 5, 0},
        {"convert, another driver's", kOemDevmodeConvert, Record(20, 0x11223344, 5, 6), 0, 0},
        {"convert, too short", kOemDevmodeConvert, Record(4, kPluginSignature, 5, 6), 0, 0},
        {"merge, values out of range", kOemDevmodeMerge, Record(20, kPluginSignature, 101, 100), 0, 100},
        {"merge, a size beyond ours", kOemDevmodeMerge, Record(4000, kPluginSignature, 2, 3), 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard words lie directly behind the 20-byte record, so a copy that trusted the
        // input's stated size of 4000 would overwrite them. The 44 and 55 do the same service for
        // the record: no row expects them back.
        struct {
            OemPrivateDevmode record;
            DWORD guard[4];
        } out{Record(20, kPluginSignature, 44, 55), {0xABABABAB, 0xABABABAB, 0xABABABAB, 0xABABABAB}};
        // The parameter block takes a pointer to non-const, while the table is const.
        parameters.pOEMDMIn = const_cast<OemPrivateDevmode*>(&c.input);
        parameters.pOEMDMOut = &out.record;
        EXPECT_EQ(plugin->DevMode(c.mode, &parameters), S_OK);
        EXPECT_EQ(out.record.size, 20u);
        EXPECT_EQ(out.record.signature, kPluginSignature);
        EXPECT_EQ(out.record.version, 1u);
        EXPECT_EQ(out.record.firstValue, c.first);
        EXPECT_EQ(out.record.secondValue, c.second);
        for (DWORD word : out.guard) EXPECT_EQ(word, 0xABABABABu);
    }

    OemPrivateDevmode input = Record(20, kPluginSignature, 1, 2);
    parameters.pOEMDMIn = &input;
    parameters.pOEMDMOut = nullptr;
    EXPECT_EQ(plugin->DevMode(kOemDevmodeMerge, &parameters), S_OK);  // nothing to merge into
    SetLastError(0);
    // 5 is a mode the plug-in does not know; the error is reported although the parameter block
    // itself is valid.
    EXPECT_EQ(plugin->DevMode(5, &parameters), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(plugin->DevMode(kOemDevmodeSize, nullptr), E_FAIL);
}

// A stand-in for the core driver's support object that counts what is done to it.
class DriverSupport final : public IPrintOemDriverUI {
public:
    // Starts at 1 for the test that owns the object. It lives on the stack, so Release just counts
    // down and deletes nothing.
    ULONG references = 1;
    // When false, QueryInterface still answers for IUnknown but refuses the driver interface, as a
    // core driver without it would.
    bool offersInterface = true;
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (riid == IID_IUnknown || (offersInterface && riid == kIidPrintOemDriverUi)) {
            *object = static_cast<IPrintOemDriverUI*>(this);
            // QueryInterface hands out a counted reference, which the plug-in must give back; the
            // reference checks depend on this.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP DrvGetDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DrvUpgradeRegistrySetting(HANDLE, const char*, const char*) override { return E_NOTIMPL; }
    STDMETHODIMP DrvUpdateUISetting(void*, void*, DWORD, DWORD) override { return E_NOTIMPL; }
};

TEST_F(PluginObjectTest, SupportInterfaceIsHeldOnceAndReleasedWithThePlugin) {
    // Declared before the plug-in pointer and so destroyed after it, since the plug-in holds a
    // reference to this object until its own end.
    DriverSupport support;
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->PublishDriverInterface(&support), S_OK);
    EXPECT_EQ(support.references, 2u);
    // Publishing the same object again must leave the count at 2: one reference for the test, one
    // for the plug-in. A plug-in that kept a second one would show 3.
    EXPECT_EQ(plugin->PublishDriverInterface(&support), S_OK);
    EXPECT_EQ(support.references, 2u);
    plugin.Reset();
    EXPECT_EQ(support.references, 1u);

    DriverSupport without;
    without.offersInterface = false;
    plugin = library_.Plugin();
    EXPECT_EQ(plugin->PublishDriverInterface(&without), E_FAIL);
    // Back at 1, so a refused publication leaves no reference behind.
    EXPECT_EQ(without.references, 1u);
}

// The call works in two rounds: without an item array it answers how many items it wants, and with
// one it fills the array in and supplies the callback.
TEST_F(PluginObjectTest, CommonUiPropAsksForOneItemAndResetsIt) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    OEMCUIPPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    EXPECT_EQ(plugin->CommonUIProp(kOemCommonUiDocument, &parameters), S_OK);
    EXPECT_EQ(parameters.cOEMOptItems, 1u);

    OPTITEM items[2];
    // Garbage in every byte, so a field that reads as null or zero afterwards must have been
    // written by the call.
    std::memset(items, 0x5A, sizeof items);
    parameters.pOEMOptItems = items;
    // One more than the plug-in asked for: all items it is given are reset, not just the first.
    parameters.cOEMOptItems = 2;
    EXPECT_EQ(plugin->CommonUIProp(kOemCommonUiDocument, &parameters), S_OK);
    ASSERT_NE(parameters.OEMCUIPCallback, nullptr);
    for (const OPTITEM& item : items) {
        EXPECT_EQ(item.cbSize, sizeof(OPTITEM));
        EXPECT_EQ(item.DMPubID, DMPUB_NONE);
        EXPECT_EQ(item.pName, nullptr);
        EXPECT_EQ(item.pOptType, nullptr);
        EXPECT_EQ(item.Sel, 0);
    }

    SetLastError(0);
    EXPECT_EQ(plugin->CommonUIProp(3, &parameters), E_FAIL);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The item's selection and the second value of the private DEVMODE are two copies of one setting.
// Applying or leaving the page copies the selection into the record, and entering the page copies
// the record into the selection.
TEST_F(PluginObjectTest, DocumentItemCallbackExchangesTheSelection) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    OPTITEM item{};
    OemPrivateDevmode record = Record(20, kPluginSignature, 0, 0);
    OEMCUIPPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.pOEMOptItems = &item;
    parameters.cOEMOptItems = 1;
    parameters.pOEMDM = &record;
    ASSERT_EQ(plugin->CommonUIProp(kOemCommonUiDocument, &parameters), S_OK);
    CPSUICBPARAM callback{};
    callback.cbSize = sizeof callback;

    item.Sel = 3;
    callback.Reason = CPSUICB_REASON_APPLYNOW;
    EXPECT_EQ(parameters.OEMCUIPCallback(&callback, &parameters), CPSUICB_ACTION_NONE);
    EXPECT_EQ(record.secondValue, 3u);

    // Changed behind the item's back, so that entering the page has something to carry over: 7
    // replaces the 3 in Sel.
    record.secondValue = 7;
    callback.Reason = CPSUICB_REASON_SETACTIVE;
    // The return value and the item's OPTIF_CHANGED flag together tell the sheet to redraw the
    // item. When both copies agree already, as in the repeat below, no redraw is asked for.
    EXPECT_EQ(parameters.OEMCUIPCallback(&callback, &parameters), CPSUICB_ACTION_OPTIF_CHANGED);
    EXPECT_EQ(item.Sel, 7);
    EXPECT_TRUE(item.Flags & OPTIF_CHANGED);
    EXPECT_EQ(parameters.OEMCUIPCallback(&callback, &parameters), CPSUICB_ACTION_NONE);  // already the same

    item.Sel = 9;
    callback.Reason = CPSUICB_REASON_KILLACTIVE;
    EXPECT_EQ(parameters.OEMCUIPCallback(&callback, &parameters), CPSUICB_ACTION_NONE);
    EXPECT_EQ(record.secondValue, 9u);
    // A missing callback block is answered with no action and not read.
    EXPECT_EQ(parameters.OEMCUIPCallback(nullptr, &parameters), CPSUICB_ACTION_NONE);
}

TEST_F(PluginObjectTest, QueryColorProfile) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    BYTE buffer[40] = {};
    // 30 bytes would hold the 14 letters of the name and their terminator, but the method asks for
    // 32 and refuses anything less.
    ULONG bytes = 30;
    FLONG flags = 0;
    SetLastError(0);
    EXPECT_EQ(plugin->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, 0, buffer, &bytes, &flags), E_FAIL);
    EXPECT_EQ(bytes, 32u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The failed call overwrote the count with 32, so the real buffer size has to be put back.
    bytes = sizeof buffer;
    EXPECT_EQ(plugin->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, 0, buffer, &bytes, &flags), S_OK);
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(buffer), L"OEMPROFILE.icm");
    EXPECT_EQ(bytes, 32u);
    EXPECT_EQ(flags, kProfileOnDisk);
    // Any query mode is passed in the fifth argument; with 1 in place of 0 the call fails although
    // buffer and count would do.
    EXPECT_EQ(plugin->QueryColorProfile(nullptr, nullptr, nullptr, nullptr, 1, buffer, &bytes, &flags), E_FAIL);
}

TEST_F(PluginObjectTest, UnusedMethodsAreNotImplemented) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    // Null and zero arguments suffice here, since the answer is the same E_NOTIMPL whatever is
    // passed.
    EXPECT_EQ(plugin->DevQueryPrintEx(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(plugin->DeviceCapabilities(nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr),
              E_NOTIMPL);
    EXPECT_EQ(plugin->UpgradePrinter(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(plugin->PrinterEvent(nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(plugin->DriverEvent(0, 0, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(plugin->FontInstallerDlgProc(nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(plugin->UpdateExternalFonts(nullptr, nullptr, nullptr), E_NOTIMPL);
}

// What the plug-in asks of the core driver's property sheet function.
struct SheetCall {
    UINT function;
    WORD dialog = 0;
    DWORD flags = 0;
    DWORD size = 0;
    bool hasProcedure = false;
    HINSTANCE instance = nullptr;
    // Filled for functions other than adding a page, with the second parameter, such as the result
    // given to CPSFUNC_SET_RESULT.
    LPARAM value = 0;
};
// Global because the sheet callback is a plain function with no place for a test's own pointer.
// Tests that use it must clear it first, as the counts and answers depend on its length.
std::vector<SheetCall> g_sheetCalls;

// Answers 100 times the number of calls so far, so a test can tell from info.Result which call's
// answer the plug-in passed on: the third gives 300.
LONG_PTR CALLBACK RecordSheetCall(HANDLE, UINT function, LPARAM lParam1, LPARAM lParam2) {
    SheetCall call{function};
    if (function == CPSFUNC_ADD_PROPSHEETPAGEW) {
        const auto& page = *reinterpret_cast<const PROPSHEETPAGEW_V3*>(lParam1);
        // A dialog named by number travels in the low word of the template pointer, so the pointer
        // is decoded and not followed.
        call.dialog = LOWORD(reinterpret_cast<ULONG_PTR>(page.pszTemplate));
        call.flags = page.dwFlags;
        call.size = page.dwSize;
        call.hasProcedure = page.pfnDlgProc != nullptr;
        call.instance = page.hInstance;
    } else {
        call.value = lParam2;
    }
    g_sheetCalls.push_back(call);
    return static_cast<LONG_PTR>(g_sheetCalls.size()) * 100;
}

// Builds a block the plug-in accepts; a test that wants a refusal spoils one field afterwards.
PROPSHEETUI_INFO SheetInfo(WORD reason, LPARAM init = 0) {
    PROPSHEETUI_INFO info{};
    info.cbSize = sizeof info;
    info.Version = PROPSHEETUI_INFO_VERSION;
    info.Reason = reason;
    info.pfnComPropSheet = &RecordSheetCall;
    info.lParamInit = init;
    return info;
}

// Keeps the order of the calls, which is the order of the tabs.
std::vector<WORD> PagesAdded() {
    std::vector<WORD> dialogs;
    for (const SheetCall& call : g_sheetCalls)
        if (call.function == CPSFUNC_ADD_PROPSHEETPAGEW) dialogs.push_back(call.dialog);
    return dialogs;
}

TEST_F(PluginObjectTest, DocumentPropertiesAddThreePagesInOrder) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    g_sheetCalls.clear();
    OEMUIPSPARAM init{};
    init.cbSize = sizeof init;
    PROPSHEETUI_INFO info = SheetInfo(PROPSHEETUI_REASON_INIT, reinterpret_cast<LPARAM>(&init));
    EXPECT_EQ(plugin->DocumentPropertySheets(&info, 0), S_OK);
    EXPECT_EQ(PagesAdded(), (std::vector<WORD>{103, 107, 106}));
    EXPECT_EQ(info.Result, 300u);  // the last add call's answer
    for (const SheetCall& call : g_sheetCalls) {
        EXPECT_EQ(call.size, sizeof(PROPSHEETPAGEW_V3));
        // Compared as a whole, so any additional page flag fails the test as well.
        EXPECT_EQ(call.flags, static_cast<DWORD>(PSP_USEFUSIONCONTEXT));  // the library's manifest made a context
        EXPECT_TRUE(call.hasProcedure);
        EXPECT_EQ(call.instance, library_.module());
    }
}

TEST_F(PluginObjectTest, PrinterPropertiesAddTheAboutPageOnly) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    g_sheetCalls.clear();
    PROPSHEETUI_INFO info = SheetInfo(PROPSHEETUI_REASON_INIT);
    EXPECT_EQ(plugin->DevicePropertySheets(&info, 0), S_OK);
    EXPECT_EQ(PagesAdded(), (std::vector<WORD>{106}));
    // One page means one recorded call, hence 100. It also works with no init block, since
    // SheetInfo leaves lParamInit at 0 here.
    EXPECT_EQ(info.Result, 100u);
}

TEST_F(PluginObjectTest, SheetReasonsOtherThanInit) {
    ComPtr<IPrintOemUI> plugin = library_.Plugin();
    ASSERT_TRUE(plugin);
    for (bool document : {true, false}) {
        SCOPED_TRACE(document ? "document" : "printer");
        // Sends the same block to whichever of the two methods is under test, so both are held to
        // the same answers apart from the one difference at destruction.
        const auto call = [&](PROPSHEETUI_INFO* info, LPARAM lParam) {
            return document ? plugin->DocumentPropertySheets(info, lParam) : plugin->DevicePropertySheets(info, lParam);
        };
        g_sheetCalls.clear();
        PROPSHEETUI_INFO_HEADER header{};
        PROPSHEETUI_INFO info = SheetInfo(PROPSHEETUI_REASON_GET_INFO_HEADER);
        EXPECT_EQ(call(&info, reinterpret_cast<LPARAM>(&header)), S_OK);
        EXPECT_STREQ(header.pTitle, L"OEM UI Page");
        EXPECT_EQ(info.Result, 1u);

        info = SheetInfo(PROPSHEETUI_REASON_SET_RESULT);
        SETRESULT_INFO result{};
        // The sheet's result comes in through lParam and must be copied to info.Result; 42 is
        // merely a value no other step produces.
        result.Result = 42;
        EXPECT_EQ(call(&info, reinterpret_cast<LPARAM>(&result)), S_OK);
        EXPECT_EQ(info.Result, 42u);

        info = SheetInfo(PROPSHEETUI_REASON_DESTROY);
        EXPECT_EQ(call(&info, 0), S_OK);
        EXPECT_EQ(info.Result, 1u);
        if (document) {
            // Exactly one call since the list was cleared, so the earlier reasons made none. The
            // document sheet reports 1 as its result when it is destroyed, and the printer sheet
            // reports nothing.
            ASSERT_EQ(g_sheetCalls.size(), 1u);
            EXPECT_EQ(g_sheetCalls[0].function, static_cast<UINT>(CPSFUNC_SET_RESULT));
            EXPECT_EQ(g_sheetCalls[0].value, 1);
        } else {
            EXPECT_TRUE(g_sheetCalls.empty());
        }

        // An unknown reason is no error, but the result is reset: the 5 put in beforehand must
        // come back as 0.
        info = SheetInfo(77);
        info.Result = 5;
        EXPECT_EQ(call(&info, 0), S_OK);
        EXPECT_EQ(info.Result, 0u);

        info = SheetInfo(PROPSHEETUI_REASON_INIT);
        // The reason is valid, so the refusal can only be due to the block's version.
        info.Version = 0x0200;
        SetLastError(0);
        EXPECT_EQ(call(&info, 0), E_FAIL);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(call(nullptr, 0), E_FAIL);
    }
}

}  // namespace
}  // namespace pelmora::printui
