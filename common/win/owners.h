#pragma once
// Owners of the Windows handles the programs use: one line per resource kind.
// Each is a UniqueResource: movable, never copyable, released on every path.
#include <windows.h>
#include <commctrl.h>
#include <winspool.h>

#include "common/win/unique_resource.h"

namespace pelmora {

// Traits of a handle whose "no handle" value is null.
template <typename H, typename CloseResult, CloseResult(WINAPI* CloseFunction)(H)>
struct NullHandleTraits {
    using Handle = H;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle handle) { CloseFunction(handle); }  // a failed release leaves nothing to do
};

// Kernel objects that answer INVALID_HANDLE_VALUE, not null, when they fail: files and find handles.
template <BOOL(WINAPI* CloseFunction)(HANDLE)>
struct FileLikeHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseFunction(handle); }
};

// Registry keys release with a status rather than a BOOL.
struct RegKeyTraits {
    using Handle = HKEY;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle key) { RegCloseKey(key); }
};

// GDI objects (bitmaps, brushes, pens, fonts, regions, palettes) keep their own handle type.
template <typename H>
struct GdiObjectTraits {
    using Handle = H;
    static constexpr Handle Invalid() { return nullptr; }
    static void Close(Handle object) { DeleteObject(object); }
};

// Activation contexts answer INVALID_HANDLE_VALUE when they fail and release without a result.
struct ActivationContextTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle context) { ReleaseActCtx(context); }
};

using UniqueFile = UniqueResource<FileLikeHandleTraits<&CloseHandle>>;
using UniqueFind = UniqueResource<FileLikeHandleTraits<&FindClose>>;
using UniqueActivationContext = UniqueResource<ActivationContextTraits>;
using UniqueKernelHandle = UniqueResource<NullHandleTraits<HANDLE, BOOL, &CloseHandle>>;
using UniqueRegKey = UniqueResource<RegKeyTraits>;
using UniqueModule = UniqueResource<NullHandleTraits<HMODULE, BOOL, &FreeLibrary>>;
using UniqueWindow = UniqueResource<NullHandleTraits<HWND, BOOL, &DestroyWindow>>;
using UniqueIcon = UniqueResource<NullHandleTraits<HICON, BOOL, &DestroyIcon>>;
using UniqueMenu = UniqueResource<NullHandleTraits<HMENU, BOOL, &DestroyMenu>>;
using UniqueMemoryDc = UniqueResource<NullHandleTraits<HDC, BOOL, &DeleteDC>>;
// A printer's device context (CreateDC, the print dialog) goes with DeleteDC as a memory one does.
using UniquePrinterDc = UniqueMemoryDc;
using UniqueEnhMetaFile = UniqueResource<NullHandleTraits<HENHMETAFILE, BOOL, &DeleteEnhMetaFile>>;
using UniqueHGlobal = UniqueResource<NullHandleTraits<HGLOBAL, HGLOBAL, &GlobalFree>>;
using UniqueHLocal = UniqueResource<NullHandleTraits<HLOCAL, HLOCAL, &LocalFree>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniquePen = UniqueResource<GdiObjectTraits<HPEN>>;
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniqueRegion = UniqueResource<GdiObjectTraits<HRGN>>;
using UniquePalette = UniqueResource<GdiObjectTraits<HPALETTE>>;
using UniqueImageList = UniqueResource<NullHandleTraits<HIMAGELIST, BOOL, &ImageList_Destroy>>;
// A printer opened or added through the spooler (whoever holds one links winspool).
using UniquePrinter = UniqueResource<NullHandleTraits<HANDLE, BOOL, &ClosePrinter>>;
// A source registered for writing to an event log.
using UniqueEventSource = UniqueResource<NullHandleTraits<HANDLE, BOOL, &DeregisterEventSource>>;

// A device context that GetDC or GetWindowDC lent for one window; goes back with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    // The whole window, frame included (GetWindowDC); for the desktop window, the whole screen.
    struct WholeWindow {};
    WindowDc(HWND window, WholeWindow) : window_(window), dc_(GetWindowDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for a scope; the previous one goes back at the end.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    explicit operator bool() const { return previous_ && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A logical palette selected into a device context for a scope (SelectPalette as a foreground
// palette); the previous palette goes back at the end, which hands the selected one back to its owner.
class SelectedPalette {
public:
    SelectedPalette(HDC dc, HPALETTE palette) : dc_(dc), previous_(SelectPalette(dc, palette, FALSE)) {}
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;
    ~SelectedPalette() {
        if (previous_) SelectPalette(dc_, previous_, FALSE);  // fails only for a device context already gone
    }
    explicit operator bool() const { return previous_ != nullptr; }

private:
    HDC dc_;
    HPALETTE previous_;
};

// A window's painting (WM_PAINT) between BeginPaint and EndPaint: the update region is valid again
// at the end, on every path. Without a device context (BeginPaint failed) there is nothing to end.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), paint_(), dc_(BeginPaint(window, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() {
        if (dc_) EndPaint(window_, &paint_);  // always TRUE
    }
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    PAINTSTRUCT paint_;
    HDC dc_;
};

// A subclass of a window (SetWindowSubclass) that is removed when its owner ends, or at once with
// reset: the subclass procedure of a window that goes resets its owner at WM_NCDESTROY.
class WindowSubclass {
public:
    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    ~WindowSubclass() { reset(); }
    // Subclasses `window` with `procedure` under `id`, handing it `data`; what was held before is
    // removed first. False, holding nothing, when the system refused (GetLastError tells why).
    bool Set(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data = 0) {
        reset();
        if (!SetWindowSubclass(window, procedure, id, data)) return false;
        Adopt(window, procedure, id);
        return true;
    }
    // Takes over the subclass `window` was given with `procedure` under `id`.
    void Adopt(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
        reset();
        window_ = window;
        procedure_ = procedure;
        id_ = id;
    }
    void reset() {
        if (window_) RemoveWindowSubclass(window_, procedure_, id_);  // fails only for a window already gone
        window_ = nullptr;
    }
    explicit operator bool() const { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
    SUBCLASSPROC procedure_ = nullptr;
    UINT_PTR id_ = 0;
};

// Movable global memory locked for a scope.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    ~GlobalLockScope() {
        if (data_) GlobalUnlock(memory_);  // FALSE with NO_ERROR once the count reaches 0: nothing to check
    }
    void* data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    HGLOBAL memory_;
    void* data_;
};

// The clipboard opened for a scope.
class ClipboardScope {
public:
    explicit ClipboardScope(HWND owner = nullptr) : open_(OpenClipboard(owner) != FALSE) {}
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    ~ClipboardScope() {
        if (open_) CloseClipboard();
    }
    explicit operator bool() const { return open_; }

private:
    bool open_;
};

// A window timer that stops with its owner.
class WindowTimer {
public:
    WindowTimer() = default;
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;
    ~WindowTimer() { Stop(); }
    // False when the system refused the timer.
    bool Start(HWND window, UINT_PTR id, UINT milliseconds) {
        Stop();
        if (!SetTimer(window, id, milliseconds, nullptr)) return false;
        window_ = window;
        id_ = id;
        return true;
    }
    void Stop() {
        if (window_) KillTimer(window_, id_);  // fails only for a timer already gone with its window
        window_ = nullptr;
    }
    bool running() const { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
    UINT_PTR id_ = 0;
};

// A timer of the calling thread, made with no window (SetTimer(nullptr, 0, ...)): its id is the handle.
struct ThreadTimerTraits {
    using Handle = UINT_PTR;
    static constexpr Handle Invalid() { return 0; }
    static void Close(Handle id) { KillTimer(nullptr, id); }  // fails only for a timer already gone
};
using UniqueThreadTimer = UniqueResource<ThreadTimerTraits>;

// Closes a registry key at once and answers the system's status, for callers that report it;
// ERROR_SUCCESS when nothing was held.
inline LSTATUS CloseRegKey(UniqueRegKey& key) {
    const HKEY handle = key.release();
    return handle ? RegCloseKey(handle) : ERROR_SUCCESS;
}

}  // namespace pelmora
