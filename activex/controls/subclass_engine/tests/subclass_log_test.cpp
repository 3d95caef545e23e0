#include <gtest/gtest.h>

#include "activex/controls/subclass_engine/subclass_log.h"

using namespace pelmora;

TEST(SubclassLog, EachRefusalHasItsEntry) {
    struct Case {
        SubclassRefusal refusal;
        uint32_t lastError;
        const wchar_t* entry;
    } const cases[] = {
        {SubclassRefusal::kInvalidWindow, 0, L"ucButton.sc_Subclass: Invalid window handle"},
        {SubclassRefusal::kOtherProcess, 0, L"ucButton.sc_Subclass: Window handle belongs to another process"},
        {SubclassRefusal::kAlreadySubclassed, 0, L"ucButton.sc_Subclass: Window handle is already subclassed"},
        {SubclassRefusal::kSetFailed, 1400, L"ucButton.sc_Subclass: SetWindowLong failed, error #1400"},
        {SubclassRefusal::kSetFailed, 4294967295u, L"ucButton.sc_Subclass: SetWindowLong failed, error #4294967295"},
        // The error number belongs to the failed installation only.
        {SubclassRefusal::kInvalidWindow, 1400, L"ucButton.sc_Subclass: Invalid window handle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(SubclassRefusalEntry(L"ucButton", c.refusal, c.lastError), c.entry);
    }
}

TEST(SubclassLog, AnEntryNamesOwnerRoutineAndMessage) {
    EXPECT_EQ(SubclassLogEntry(L"ucButton", L"zDelMsg", L"Message &H200 not found in table"),
              L"ucButton.zDelMsg: Message &H200 not found in table");
}
