// The owners release what they hold on every path, move without double release, and hand
// handles back through out() and release().
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

#include "common/win/com_owners.h"
#include "common/win/owners.h"

namespace pelmora {
namespace {

// GetTempPathW ends the folder with a backslash, so the name is appended directly. The process id
// keeps test programs running at the same time off each other's files.
std::wstring TempPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId());
}

// GetHandleInformation fails for a closed handle. The system may give the same value out again, so
// the answer means something only if nothing opened another handle since the close.
bool IsOpenHandle(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(Owners, FileIsClosedAtTheEndOfItsScopeAndAfterAMove) {
    const std::wstring path = TempPath(L"pelmora_owner_file_");
    HANDLE raw = nullptr;
    {
        // The file deletes itself when its last handle closes, so its absence from the folder
        // later proves the close independently of the handle value.
        UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        ASSERT_TRUE(file);
        raw = file.get();
        UniqueFile moved(std::move(file));
        // The move took the handle through release(), which leaves the source with its "no handle"
        // value. Its destructor therefore closes nothing, and only `moved` closes the file.
        EXPECT_FALSE(file);
        EXPECT_EQ(moved.get(), raw);
        EXPECT_TRUE(IsOpenHandle(raw));
    }
    EXPECT_FALSE(IsOpenHandle(raw));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);  // closed, so deleted
}

TEST(Owners, FailedOpenHoldsNothing) {
    // CreateFileW fails with INVALID_HANDLE_VALUE, not null, so the file owner must count that
    // value as holding nothing.
    UniqueFile file(CreateFileW(L"Z:\\no\\such\\folder\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(file);
    UniqueKernelHandle event;
    EXPECT_FALSE(event);
}

TEST(Owners, OutReleasesTheOldHandleBeforeTakingANewOne) {
    const std::wstring path = TempPath(L"pelmora_owner_out_");
    UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    ASSERT_TRUE(file);
    // out() resets the owner before it gives its address, so the file closes while the arguments
    // are still being worked out. Duplicating the process pseudo handle yields a real handle,
    // which the owner can close as it would a file's.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), file.out(), 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    EXPECT_TRUE(file);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);  // the first file was closed
}

TEST(Owners, ReleaseGivesTheHandleAway) {
    UniqueKernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // From here until `again` takes it, no owner would close the event.
    const HANDLE raw = event.release();
    EXPECT_FALSE(event);
    EXPECT_TRUE(IsOpenHandle(raw));
    UniqueKernelHandle again(raw);  // closes it
}

TEST(Owners, GdiObjectsAndDcsGoBack) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    // A new memory DC has a monochrome bitmap selected, so this one is monochrome too. That is
    // enough, since only the handles are compared.
    UniqueBitmap bitmap(CreateCompatibleBitmap(dc.get(), 4, 4));
    ASSERT_TRUE(bitmap);
    {
        SelectedObject selected(dc.get(), bitmap.get());
        EXPECT_TRUE(selected);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
    }
    EXPECT_NE(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());  // the stock bitmap is back
    const HGDIOBJ raw = bitmap.get();
    // A bitmap must be out of its DC before it is deleted, which is why the selection has a scope
    // of its own that ends first.
    bitmap.reset();
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(raw), 0u);
}

TEST(Owners, SelectedPaletteGoesBack) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    // LOGPALETTE declares room for one entry only. The second follows directly in memory (a header
    // of 2 + 2 + 4 bytes, then 4 more), so CreatePalette reads both as one array of the stated
    // count, 2.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } two{{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
    UniquePalette palette(CreatePalette(&two.header));
    ASSERT_TRUE(palette);
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PAL);
    {
        SelectedPalette selected(dc.get(), palette.get());
        EXPECT_TRUE(selected);
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), palette.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), before);  // the default palette is back
    // With no palette nothing is selected, so the scope's end has nothing to put back.
    const SelectedPalette none(dc.get(), nullptr);
    EXPECT_FALSE(none);
}

// A plain window of the system's own class, never shown.
UniqueWindow PlainWindow() {
    return UniqueWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr));
}

TEST(Owners, PaintingHasADcForItsScope) {
    const UniqueWindow window = PlainWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(InvalidateRect(window.get(), nullptr, FALSE));
    {
        // BeginPaint marks the invalid area as painted and EndPaint gives the DC back, so the two
        // calls must stay paired even when a test leaves the scope early.
        const PaintScope paint(window.get());
        ASSERT_TRUE(paint);
        EXPECT_EQ(GetObjectType(paint.get()), static_cast<DWORD>(OBJ_DC));
        EXPECT_EQ(paint.paint().hdc, paint.get());
    }
    EXPECT_FALSE(GetUpdateRect(window.get(), nullptr, FALSE));  // painted: nothing left to update
    const PaintScope none(nullptr);
    EXPECT_FALSE(none);
}

// Answers its data to WM_APP; everything else goes on to the window.
LRESULT CALLBACK AnswerData(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    // `data` is the last argument given when the subclass was set. DefSubclassProc passes a
    // message to the next subclass in the chain and finally to the window's own procedure.
    if (message == WM_APP) return static_cast<LRESULT>(data);
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST(Owners, ASubclassGoesWithItsOwnerOrAtOnce) {
    const UniqueWindow window = PlainWindow();
    ASSERT_TRUE(window);
    {
        WindowSubclass subclass;
        // The procedure and the id 1 together name the subclass for its removal; 42 is the data
        // that AnswerData gives back.
        ASSERT_TRUE(subclass.Set(window.get(), AnswerData, 1, 42));
        EXPECT_TRUE(subclass);
        EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 42);
    }
    EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 0);  // the static control's own answer
    WindowSubclass subclass;
    ASSERT_TRUE(subclass.Set(window.get(), AnswerData, 1, 42));
    subclass.reset();
    EXPECT_FALSE(subclass);
    EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 0);
    // This subclass is set without an owner, so that Adopt has something to take over.
    ASSERT_TRUE(SetWindowSubclass(window.get(), AnswerData, 2, 7));
    {
        WindowSubclass adopted;
        // Adopt needs only what names the subclass. The data set before stays in place, so the
        // answer is still 7, and the owner's end removes a subclass it did not set.
        adopted.Adopt(window.get(), AnswerData, 2);
        EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 7);
    }
    EXPECT_EQ(SendMessageW(window.get(), WM_APP, 0, 0), 0);
    WindowSubclass refused;
    // There is no window to subclass, so the owner must stay empty and have nothing to remove at
    // its end.
    EXPECT_FALSE(refused.Set(nullptr, AnswerData, 1));
    EXPECT_FALSE(refused);
}

TEST(Owners, GlobalMemoryIsLockedForAScopeAndFreed) {
    // The memory must be movable, because the system keeps no lock count for fixed memory and the
    // check inside the scope would read 0.
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, 16));
    ASSERT_TRUE(memory);
    {
        GlobalLockScope lock(memory.get());
        ASSERT_TRUE(lock);
        static_cast<char*>(lock.data())[0] = 'x';
        EXPECT_EQ(GlobalFlags(memory.get()) & GMEM_LOCKCOUNT, 1u);
    }
    EXPECT_EQ(GlobalFlags(memory.get()) & GMEM_LOCKCOUNT, 0u);
}

TEST(ComOwners, VariantsAreClearedMovedAndCopiedOnRequest) {
    UniqueVariant text;
    text.get()->vt = VT_BSTR;
    text.get()->bstrVal = SysAllocString(L"hello");
    UniqueVariant copy;
    ASSERT_EQ(copy.CopyFrom(*text.get()), S_OK);
    // Two different string pointers show a deep copy. With a shared one, both owners would free
    // the same string.
    EXPECT_NE(copy.get()->bstrVal, text.get()->bstrVal);
    UniqueVariant moved(std::move(text));
    EXPECT_EQ(text.get()->vt, VT_EMPTY);
    EXPECT_EQ(std::wstring(moved.get()->bstrVal), L"hello");
    // A bare VARIANT frees nothing by itself, so between release() and adopt() the string belongs
    // to this variable alone.
    VARIANT given = moved.release();
    EXPECT_EQ(moved.get()->vt, VT_EMPTY);
    UniqueVariant back;
    back.adopt(given);
    // adopt() empties the variant it took from, so clearing that one later cannot free the string
    // a second time.
    EXPECT_EQ(given.vt, VT_EMPTY);
    EXPECT_EQ(std::wstring(back.get()->bstrVal), L"hello");
}

TEST(Owners, ThreadTimerStopsWithItsOwner) {
    UINT_PTR id = 0;
    {
        // Without a window SetTimer ignores the id passed in and makes up its own, so the owner
        // must keep the returned one. The interval is a minute, far longer than the test.
        const UniqueThreadTimer timer(SetTimer(nullptr, 0, 60000, nullptr));
        ASSERT_TRUE(timer);
        id = timer.get();
    }
    EXPECT_FALSE(KillTimer(nullptr, id));  // already gone
}

TEST(ComOwners, SafeArrayDataIsReachableForAScope) {
    UniqueSafeArray array(SafeArrayCreateVector(VT_UI1, 0, 3));
    ASSERT_TRUE(array);
    {
        SafeArrayAccess access(array.get());
        ASSERT_TRUE(access);
        // The vector has 3 elements from index 0, so this writes the last one, which is read back
        // below as index 2.
        static_cast<unsigned char*>(access.data())[2] = 7;
        // Access locks the array, and a locked array refuses to be destroyed. The refusal leaves
        // it whole, so the owner can still release it later.
        EXPECT_EQ(SafeArrayDestroy(array.get()), DISP_E_ARRAYISLOCKED);  // still in use
    }
    unsigned char value = 0;
    LONG index = 2;
    ASSERT_EQ(SafeArrayGetElement(array.get(), &index, &value), S_OK);
    EXPECT_EQ(value, 7);
}

TEST(ComOwners, ExcepInfoFillsDeferredTextAndFreesItsStrings) {
    UniqueExcepInfo info;
    // A lambda without captures converts to the plain function pointer that EXCEPINFO holds.
    // Neither the text nor the code exists until this function has run.
    info.get()->pfnDeferredFillIn = [](EXCEPINFO* e) -> HRESULT {
        e->bstrDescription = SysAllocString(L"late text");
        e->scode = E_ACCESSDENIED;
        return S_OK;
    };
    EXPECT_EQ(info.Description(), L"late text");
    EXPECT_EQ(info.Code(), E_ACCESSDENIED);
    info.reset();
    // Empty text shows that reset() leaves neither the old string nor a fill that would bring it
    // back.
    EXPECT_EQ(info.Description(), L"");
}

TEST(Owners, ARegistryKeyClosesAtOnceWithTheSystemsStatus) {
    const std::wstring subkey = L"Software\\PelmoraTests\\owners_" + std::to_wstring(GetCurrentProcessId());
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &created, nullptr),
              ERROR_SUCCESS);
    UniqueRegKey key(created);
    // The owner is emptied by this call, so its destructor does not close the key again. The
    // second call below finds nothing and counts as success.
    EXPECT_EQ(CloseRegKey(key), ERROR_SUCCESS);
    EXPECT_FALSE(key);
    EXPECT_EQ(CloseRegKey(key), ERROR_SUCCESS);  // nothing held
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, subkey.c_str()), ERROR_SUCCESS);
}

// A COM object that says when its last reference went.
class Counted final : public IUnknown {
public:
    explicit Counted(bool& gone) : gone_(gone) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count is a plain number without interlocked steps, so the object must stay on one
    // thread.
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is copied out because `references_` is gone once the object has deleted
        // itself.
        const ULONG left = --references_;
        if (left == 0) {
            gone_ = true;
            delete this;
        }
        return left;
    }

private:
    // The first reference belongs to whoever made the object, and MakeComObject's pointer takes it
    // over without adding another.
    ULONG references_ = 1;
    bool& gone_;
};

TEST(ComOwners, AMadeObjectGoesWithItsLastPointer) {
    bool gone = false;
    {
        Microsoft::WRL::ComPtr<Counted> object = MakeComObject<Counted>(gone);
        // The copy adds a reference, making 2. Reset() brings it to 1, and the end of the scope to
        // 0, which deletes the object.
        Microsoft::WRL::ComPtr<IUnknown> other = object;
        object.Reset();
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(ComOwners, OleIsReadyForTheSessionsScopeOnly) {
    // A thread of its own: nothing else has set up COM on it.
    std::thread([] {
        {
            const OleSession ole;
            EXPECT_EQ(ole.result(), S_OK);
            // S_FALSE still counts as an initialisation to be undone. The probe is declared after
            // the session, so it ends first and the calls are undone in reverse order. The session
            // must have set up the same kind of apartment, or the probe would get an error
            // instead.
            const ComApartment probe;
            EXPECT_EQ(probe.result(), S_FALSE);  // already initialised, by the session
        }
        const ComApartment probe;
        EXPECT_EQ(probe.result(), S_OK);  // the session has undone its initialisation
    }).join();
}

}  // namespace
}  // namespace pelmora
