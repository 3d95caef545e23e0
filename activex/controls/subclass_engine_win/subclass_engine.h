#pragma once
// The window-subclassing engine of a control: it subclasses windows of the calling process (the
// control's own, in practice) and calls the owner's callback before and/or after each window's own
// procedure for the messages the owner chose, per window and per phase (see message_table.h).
//
// Each subclassed window gets a stub of its own over the system's subclass service. Unsubclassing
// is deferred: it empties the stub's tables and forgets the window at once, but the stub stays
// until it has passed the window's next message on, and goes only when no call through it is in
// progress (a message sent while the window handles another enters it again), so that it is never
// released under a call of its own. A window that is destroyed takes its stub with it.
//
// The engine never throws to its caller: a refused operation writes
// "<owner>.<routine>: <message>" through its log writer and answers false or 0. Everything runs on
// the thread that owns the windows; windows of other processes are refused.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activex/controls/subclass_engine/message_table.h"
#include "activex/controls/subclass_engine_win/own_subclass.h"

namespace pelmora {

// Phase selector of WatchMsg and UnwatchMsg: bit 1 the before table, bit 2 the after table.
inline constexpr int kBeforePhase = 1;
inline constexpr int kAfterPhase = 2;
inline constexpr int kBothPhases = kBeforePhase | kAfterPhase;

// The owner's callback, called for a watched message in each phase that watches it:
//   owner     the owner given to Subclass;
//   before    true before the window's procedure runs, false after it;
//   handled   false on entry; set in the before phase, the message goes no further (neither the
//             window's procedure nor the after phase) and `result` is answered; ignored after;
//   result    0 before, the window procedure's answer after; what the callback leaves is answered;
//   window, message, wparam, lparam   the message;
//   userParam the value given to Subclass; a change is kept for the window's next calls.
// An exception that leaves it is recorded (GuardedCallback) and the message goes on.
using SubclassCallback = void (*)(void* owner, bool before, bool& handled, LRESULT& result, HWND window, UINT message,
                                  WPARAM wparam, LPARAM lparam, LONG_PTR& userParam);

class SubclassEngine {
public:
    // `ownerName`: the owner's type name in log entries; `self`: the owner when Subclass is given
    // none; `log`: where refusals are written.
    SubclassEngine(std::wstring ownerName, void* self, SubclassLogWriter log = WriteToApplicationLog);
    // Unsubclasses every window (UnSubclassAll): their stubs go after their next message.
    ~SubclassEngine();
    SubclassEngine(const SubclassEngine&) = delete;
    SubclassEngine& operator=(const SubclassEngine&) = delete;

    void SetLogWriter(SubclassLogWriter log) { log_ = std::move(log); }

    // Subclasses `window` with `callback` for `owner` (null: the engine's `self`), both tables empty.
    // Refused, logged under "sc_Subclass": "Invalid window handle", "Window handle belongs to another
    // process", "Callback method not found", "Window handle is already subclassed" (by this engine;
    // the first stub stays), "SetWindowLong failed, error #<n>".
    bool Subclass(HWND window, LONG_PTR userParam, SubclassCallback callback, void* owner = nullptr);
    // Empties the window's tables and forgets it; its stub goes after passing the next message on.
    // Logged: "Window handle isn't subclassed" under "sc_UnSubclass" before the first Subclass,
    // under "zMap_hWnd" for a window this engine does not hold.
    void UnSubclass(HWND window);
    // UnSubclass for every window, the last subclassed first.
    void UnSubclassAll();

    // Adds `message` (or kAllMessages) to the window's tables that `phases` selects; a full table
    // logs the overflow under "zAddMsg". Nothing for a window not held (logged under "zMap_hWnd").
    void WatchMsg(HWND window, uint32_t message, int phases);
    // Removes it the same way; a table without it logs "Message &H<hex> not found in table" under
    // "zDelMsg".
    void UnwatchMsg(HWND window, uint32_t message, int phases);

    // The answer of what stands below the window's stub (the subclasses put on the window before
    // it, then the window's own procedure) for a message that the callback does not see, outside a
    // message and inside the callback alike; a message being handled meanwhile still goes on through
    // all of them. Subclasses put on after the engine's see the call first, as a message sent to the
    // window. 0 for a window not held.
    LRESULT CallPrevProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // The window's user parameter (0 for a window not held), and changing it.
    LONG_PTR UserParam(HWND window);
    void SetUserParam(HWND window, LONG_PTR value);

    // Whether this engine holds `window` now (asked quietly: nothing is logged).
    bool IsSubclassed(HWND window) const;

private:
    struct Stub;
    static LRESULT CALLBACK StubProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                     DWORD_PTR data);
    static void Call(Stub& stub, bool before, bool& handled, LRESULT& result, UINT message, WPARAM wparam,
                     LPARAM lparam);
    static void Detach(Stub& stub);

    // zMap_hWnd: the window's stub, or null (logged).
    Stub* Map(HWND window);
    void Log(std::wstring_view routine, std::wstring_view message) const;

    std::wstring ownerName_;
    void* self_;
    SubclassLogWriter log_;
    bool started_ = false;      // the window table exists from the first Subclass on
    std::vector<Stub*> stubs_;  // the windows held, in the order subclassed; each stub owns itself
};

}  // namespace pelmora
