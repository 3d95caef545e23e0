#pragma once
// The windows of a class of the program's own, written once: the class registered once, the object
// that serves a window kept in the window's user data (GWLP_USERDATA), and every message of the
// window handed to that object inside the program's boundary, so that no window procedure
// registers, looks up or catches by hand.
//
//   class Clock {
//       LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
//       using Windows = WindowClass<Clock, &Clock::HandleMessage, GuardedCallbackBoundary>;
//   };
//   ThrowLastErrorIf(!Windows::Register(L"PelmoraClock"), L"RegisterClassEx(clock)");
//   window_.reset(Windows::CreateMessageWindow(L"PelmoraClock", this));
//
// The handler is a member LRESULT (Object::*)(HWND, UINT, WPARAM, LPARAM) or a function
// LRESULT (*)(Object&, HWND, UINT, WPARAM, LPARAM). The boundary is the program's: a type whose
//   template <typename Result, typename Body, typename OnFailure>
//   static Result Run(HWND window, Result fallback, Body&& body, OnFailure&& onFailure) noexcept
// answers what `body` answered or, when a failure ends it, tells of the failure the program's way,
// runs `onFailure` and answers `fallback` (CallbackBoundary in error_boundary.h makes one; the
// library's is GuardedCallbackBoundary in com_errors.h). A message that fails answers 0; before
// that, the class's OnFailure, when it has one (a member void (Object::*)(HWND) or a function
// void (*)(Object&, HWND)), undoes what the message left half done, on the object the window still
// serves.
//
// A window serves its object from WM_NCCREATE on (Create's `object`) or from Attach, until Detach
// or the end of its WM_NCDESTROY; the messages that come while it serves none get the system's
// default handling, outside the boundary. The object is lent (WindowObject::kLent: its owner
// outlives the window or detaches it first), or the window's own (kOwned: given with Adopt, it goes
// at the end of the window's WM_NCDESTROY).
#include <windows.h>

#include <memory>
#include <type_traits>

#include "common/win/module.h"

namespace pelmora {

// What a class of windows looks like besides its procedure (WNDCLASSEXW's fields of the same names).
struct WindowClassLook {
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// Registers the class `name` of this module with `procedure`, unless it is there already. A class
// of that name that an earlier load of the module left behind (with a procedure that is gone) is
// registered anew, unless a window of it still lives. False when the system refused: GetLastError
// tells why.
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, const WindowClassLook& look) noexcept;
// Unregisters the class `name` of this module (the classes of a library stay registered after it
// is unloaded). Fails, changing nothing, while a window of the class lives.
void UnregisterWindowClass(const wchar_t* name) noexcept;

enum class WindowObject { kLent, kOwned };

template <typename Object, auto Handler, typename Boundary, WindowObject Kind = WindowObject::kLent,
          auto OnFailure = nullptr>
class WindowClass {
public:
    WindowClass() = delete;

    // The class `name` of this module with this class's procedure; see RegisterWindowClass.
    static bool Register(const wchar_t* name, const WindowClassLook& look = {}) noexcept {
        return RegisterWindowClass(name, &Procedure, look);
    }

    // A window of the registered class `name`, as CreateWindowExW makes it in this module, serving
    // `object` (a lent one; none when null) from its WM_NCCREATE on. Null when the system refused:
    // GetLastError tells why.
    static HWND Create(DWORD exStyle, const wchar_t* name, const wchar_t* title, DWORD style, int x, int y, int width,
                       int height, HWND parent, HMENU menu, Object* object = nullptr) noexcept {
        return CreateWindowExW(exStyle, name, title, style, x, y, width, height, parent, menu, ThisModule(),
                               Kind == WindowObject::kLent ? object : nullptr);
    }
    // A message-only window of the registered class `name`, serving `object` as Create does.
    static HWND CreateMessageWindow(const wchar_t* name, Object* object = nullptr) noexcept {
        return Create(0, name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, object);
    }

    // The object `window` serves, or null (none, or not a window of the class's procedure).
    static Object* Of(HWND window) noexcept {
        return reinterpret_cast<Object*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // `window` serves `object` (lent) from now on.
    static void Attach(HWND window, Object* object) noexcept {
        static_assert(Kind == WindowObject::kLent, "a window owns its object from Adopt");
        Keep(window, object);
    }
    // `window` serves none from now on; what comes later gets the default handling.
    static void Detach(HWND window) noexcept {
        static_assert(Kind == WindowObject::kLent, "a window's own object goes with the window");
        Keep(window, nullptr);
    }
    // `window` serves `object` from now on, and owns it: it goes with the window.
    static void Adopt(HWND window, std::unique_ptr<Object> object) noexcept {
        static_assert(Kind == WindowObject::kOwned, "a lent object is attached");
        Keep(window, object.release());
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        if constexpr (Kind == WindowObject::kLent) {
            if (message == WM_NCCREATE) {
                auto* created = static_cast<Object*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
                if (created) Keep(window, created);
            }
        }
        Object* object = Of(window);
        if (!object) return DefWindowProcW(window, message, wParam, lParam);
        const LRESULT answer = Boundary::Run(
            window, LRESULT{0}, [&] { return Dispatch(*object, window, message, wParam, lParam); },
            [&] {
                // The object may have gone while the message ran: only one still served is undone.
                if (Object* served = Of(window)) Undo(*served, window);
            });
        if (message == WM_NCDESTROY) Forget(window);
        return answer;
    }

private:
    static LRESULT Dispatch(Object& object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if constexpr (std::is_member_function_pointer_v<decltype(Handler)>)
            return (object.*Handler)(window, message, wParam, lParam);
        else
            return Handler(object, window, message, wParam, lParam);
    }
    static void Undo(Object& object, HWND window) {
        if constexpr (std::is_member_function_pointer_v<decltype(OnFailure)>)
            (object.*OnFailure)(window);
        else if constexpr (!std::is_null_pointer_v<decltype(OnFailure)>)
            OnFailure(object, window);
    }
    // The user data of a window of the program's own class: setting it cannot fail, and it answers
    // the value before, which tells nothing.
    static void Keep(HWND window, Object* object) noexcept {
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    // The end of WM_NCDESTROY: the window serves nothing more, and its own object goes.
    static void Forget(HWND window) noexcept {
        Object* object = Of(window);
        Keep(window, nullptr);
        if constexpr (Kind == WindowObject::kOwned) {
            const std::unique_ptr<Object> owned(object);
        }
    }
};

}  // namespace pelmora
