#pragma once
// An editor object made in this process (not through the registry), called by member name
// like a page does, with its state open to the test.
#include <gtest/gtest.h>

#include <wrl/client.h>

#include "activex/editor_win/editor_object.h"
#include "tests/support/dispatch_client.h"

namespace pelmora::testing {

struct Editor {
    Microsoft::WRL::ComPtr<_Pelmora5> object;
    DispatchClient client{nullptr};

    // An object is first served (and resets the thread's shared state) at its first member call
    // when it has no page; `firstCall` makes that call, as a script host's first use does.
    explicit Editor(bool firstCall = true) {
        const HRESULT created = EditorObject::Create(IID__Pelmora5, reinterpret_cast<void**>(object.GetAddressOf()));
        EXPECT_EQ(created, S_OK);
        client = DispatchClient(Microsoft::WRL::ComPtr<IDispatch>(object.Get()));
        if (firstCall) EXPECT_EQ(client.Call(L"Test").code, S_OK);
    }
    EditorObject& editor() { return *static_cast<EditorObject*>(object.Get()); }
    EditorState& state() { return editor().state(); }
    // Calls a member that must succeed; answers its result as text.
    std::wstring Call(const wchar_t* member, std::initializer_list<Variant> arguments = {}) {
        CallResult result = client.Call(member, arguments);
        EXPECT_EQ(result.code, S_OK) << member << ": " << result.description;
        return result.value.Text();
    }
};

}  // namespace pelmora::testing
