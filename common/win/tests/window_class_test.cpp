// The windows of a class of the program's own: each serves its object from its creation or from
// Attach until Detach or its end, every message inside the program's boundary (a failure is told,
// undone on the object and answered 0), and a window's own object goes with the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora {
namespace {

// Messages from WM_APP up mean nothing to the system, so DefWindowProcW answers 0 to them. Any
// other answer shows that a handler ran.
constexpr UINT kAnswer = WM_APP + 1;
constexpr UINT kFail = WM_APP + 2;
constexpr wchar_t kServedClass[] = L"PelmoraWindowClassTestServed";
constexpr wchar_t kOwnedClass[] = L"PelmoraWindowClassTestOwned";
constexpr wchar_t kStaleClass[] = L"PelmoraWindowClassTestStale";

// The program's way of telling of a failure, for the test: kept.
struct Recorded {
    // The boundary takes this struct as a type and never makes one, so the failures live in a
    // static list. They stay there between tests, and a test must clear the list before it counts.
    static std::vector<std::wstring>& Failures() {
        static std::vector<std::wstring> failures;
        return failures;
    }
    static void Failure(HWND, const CaughtFailure& failure) { Failures().push_back(failure.description); }
};

class Served {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Recorded before the throw below, so a message that fails is on the list too.
        messages.push_back(message);
        if (message == kFail) throw std::runtime_error("broken");
        if (message == kAnswer) return 42;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // The boundary calls this after HandleMessage has thrown; the count shows that it did so once.
    void Undo(HWND) { ++undone; }

    std::vector<UINT> messages;
    int undone = 0;
};
using ServedWindows =
    WindowClass<Served, &Served::HandleMessage, CallbackBoundary<Recorded>, WindowObject::kLent, &Served::Undo>;

struct Owned {
    // The flag lies outside the object, so it can be read after the object is gone. It must
    // outlive the window that owns the object.
    explicit Owned(bool& gone) : gone(gone) {}
    ~Owned() { gone = true; }
    bool& gone;
};
// A free function that gets the object as its first parameter serves as a handler just as a member
// function does.
LRESULT HandleOwned(Owned&, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == kAnswer ? 7 : DefWindowProcW(window, message, wParam, lParam);
}
using OwnedWindows = WindowClass<Owned, &HandleOwned, CallbackBoundary<TellNobody>, WindowObject::kOwned>;

bool Saw(const Served& served, UINT message) {
    return std::find(served.messages.begin(), served.messages.end(), message) != served.messages.end();
}

TEST(WindowClass, AWindowServesItsObjectFromItsCreationOnInsideTheBoundary) {
    ASSERT_TRUE(ServedWindows::Register(kServedClass));
    ASSERT_TRUE(ServedWindows::Register(kServedClass));  // the second finds it there
    Served served;
    const UniqueWindow window(ServedWindows::CreateMessageWindow(kServedClass, &served));
    ASSERT_TRUE(window);
    EXPECT_EQ(ServedWindows::Of(window.get()), &served);
    // WM_NCCREATE is sent while CreateWindowEx is still running, so seeing it proves the object
    // was tied to the window before creation returned.
    EXPECT_TRUE(Saw(served, WM_NCCREATE));
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 42);

    Recorded::Failures().clear();
    // The exception must not leave the window procedure: the system's code called it and cannot
    // handle a C++ exception passing through.
    EXPECT_EQ(SendMessageW(window.get(), kFail, 0, 0), 0);
    EXPECT_EQ(Recorded::Failures(), std::vector<std::wstring>{L"broken"});
    EXPECT_EQ(served.undone, 1);

    ServedWindows::Detach(window.get());
    // The window lives on after Detach, so a count that stays the same shows the object no longer
    // gets its messages.
    const size_t seen = served.messages.size();
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 0);  // the default handling
    EXPECT_EQ(served.messages.size(), seen);
}

TEST(WindowClass, AnAttachedObjectIsServedUntilTheWindowGoes) {
    ASSERT_TRUE(ServedWindows::Register(kServedClass));
    Served served;
    UniqueWindow window(ServedWindows::CreateMessageWindow(kServedClass));
    ASSERT_TRUE(window);
    EXPECT_EQ(ServedWindows::Of(window.get()), nullptr);
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 0);
    ServedWindows::Attach(window.get(), &served);
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 42);
    // Creation was over before Attach, and earlier messages are not sent to the object again.
    EXPECT_FALSE(Saw(served, WM_NCCREATE));
    window.reset();
    ASSERT_FALSE(served.messages.empty());
    // WM_NCDESTROY is the last message a window gets, so the object is served to the very end. It
    // was only lent, so its list can still be read here.
    EXPECT_EQ(served.messages.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(WindowClass, AWindowsOwnObjectGoesWithTheWindow) {
    ASSERT_TRUE(OwnedWindows::Register(kOwnedClass));
    bool gone = false;
    UniqueWindow window(OwnedWindows::CreateMessageWindow(kOwnedClass));
    ASSERT_TRUE(window);
    // The window takes the object over from the unique_ptr, and no pointer to it stays in the
    // test.
    OwnedWindows::Adopt(window.get(), std::make_unique<Owned>(gone));
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 7);
    EXPECT_FALSE(gone);
    window.reset();
    EXPECT_TRUE(gone);
}

LRESULT CALLBACK LeftBehind(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message == kAnswer ? 99 : DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowClass, AClassLeftWithAnotherProcedureIsRegisteredAnew) {
    // Leaves a class under the same name and module whose procedure answers 99, so the answer at
    // the end tells which procedure is in use.
    WNDCLASSEXW old{};
    old.cbSize = sizeof old;
    old.lpfnWndProc = LeftBehind;
    old.hInstance = ThisModule();
    old.lpszClassName = kStaleClass;
    ASSERT_NE(RegisterClassExW(&old), 0);
    // A class can be unregistered only while no window of it exists, so this comes before any
    // window is made.
    ASSERT_TRUE(ServedWindows::Register(kStaleClass));
    // Declared before the window and so destroyed after it, because the window still sends this
    // object its closing messages.
    Served served;
    const UniqueWindow window(ServedWindows::CreateMessageWindow(kStaleClass, &served));
    ASSERT_TRUE(window);
    EXPECT_EQ(SendMessageW(window.get(), kAnswer, 0, 0), 42);
}

TEST(WindowClass, TheBoundaryDropsAFailureWhileUndoing) {
    int undone = 0;
    // The return type is written out because a body that only throws would be taken to return
    // void, which does not fit the fallback 5.
    const auto failing = []() -> int { throw std::runtime_error("broken"); };
    const auto answering = [] { return 6; };
    // Counts before it throws, so the call is noticed even though its exception is dropped.
    const auto failingUndo = [&] {
        ++undone;
        throw std::runtime_error("undo broken too");
    };
    EXPECT_EQ(CallbackBoundary<TellNobody>::Run(nullptr, 5, failing, failingUndo), 5);
    EXPECT_EQ(undone, 1);
    // A body that succeeds gives its own answer, 6, and the undo step is not run, so the count
    // stays at 1.
    EXPECT_EQ(CallbackBoundary<TellNobody>::Run(nullptr, 5, answering, failingUndo), 6);
    EXPECT_EQ(undone, 1);
}

}  // namespace
}  // namespace pelmora
