#include <gtest/gtest.h>

#include <vector>

#include "activex/controls/subclass_engine/message_table.h"
#include "activex/controls/subclass_engine/subclass_log.h"

using namespace pelmora;

namespace {

struct Step {
    enum Kind { kAdd, kRemove } kind;
    uint32_t message;
    bool answer;  // what Add or Remove answers
};

// The messages 0x401 to 0x420: a full table.
std::vector<Step> Fill() {
    std::vector<Step> steps;
    for (uint32_t m = 0x401; m <= 0x400 + kMsgEntries; ++m) steps.push_back({Step::kAdd, m, true});
    return steps;
}

std::vector<Step> Then(std::vector<Step> steps, std::initializer_list<Step> more) {
    steps.insert(steps.end(), more);
    return steps;
}

}  // namespace

TEST(MessageTable, AddsAndRemovesByItsRules) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int32_t count;
        std::vector<uint32_t> entries;  // the first entries, in order
        std::vector<uint32_t> selected;
        std::vector<uint32_t> notSelected;
    } const cases[] = {
        {"a 33rd message is refused", Then(Fill(), {{Step::kAdd, 0x200, false}}), 32, {0x401, 0x402}, {0x420}, {0x200}},
        {"a freed entry is reused, the count stays",
         {{Step::kAdd, 0x200, true},
          {Step::kAdd, 0x2A3, true},
          {Step::kAdd, 0x31A, true},
          {Step::kRemove, 0x2A3, true},
          {Step::kAdd, 0x15, true}},
         3,
         {0x200, 0x15, 0x31A},
         {0x15},
         {0x2A3}},
        {"a full table reuses a freed entry",
         Then(Fill(), {{Step::kRemove, 0x410, true}, {Step::kAdd, 0x200, true}, {Step::kAdd, 0x201, false}}),
         32,
         {},
         {0x200},
         {0x410, 0x201}},
        {"a duplicate is ignored", {{Step::kAdd, 0x200, true}, {Step::kAdd, 0x200, true}}, 1, {0x200}, {0x200}, {}},
        {"a duplicate in a full table is no overflow", Then(Fill(), {{Step::kAdd, 0x401, true}}), 32, {0x401}, {}, {}},
        {"all messages", {{Step::kAdd, kAllMessages, true}}, -1, {}, {0x200, 0x1, 0xC123}, {}},
        {"all messages, then one: a one-entry table",
         {{Step::kAdd, 0x200, true},
          {Step::kAdd, 0x2A3, true},
          {Step::kAdd, kAllMessages, true},
          {Step::kAdd, 0x15, true}},
         1,
         {0x15},
         {0x15},
         {0x200, 0x2A3}},
        {"removing all messages empties it",
         {{Step::kAdd, 0x200, true}, {Step::kRemove, kAllMessages, true}},
         0,
         {},
         {},
         {0x200}},
        {"removing a missing message",
         {{Step::kAdd, 0x200, true}, {Step::kRemove, 0x201, false}},
         1,
         {0x200},
         {0x200},
         {0x201}},
        {"removing one message from an all-messages table finds nothing",
         {{Step::kAdd, kAllMessages, true}, {Step::kRemove, 0x200, false}},
         -1,
         {},
         {0x200},
         {}},
        {"a freed entry is selected by nobody",
         {{Step::kAdd, 0x200, true}, {Step::kRemove, 0x200, true}},
         1,
         {0},
         {},
         {0x200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageTable table;
        for (const Step& step : c.steps) {
            const bool answer = step.kind == Step::kAdd ? table.Add(step.message) : table.Remove(step.message);
            EXPECT_EQ(answer, step.answer)
                << (step.kind == Step::kAdd ? "add " : "remove ") << std::hex << step.message;
        }
        EXPECT_EQ(table.Count(), c.count);
        for (size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(table.Entry(static_cast<int32_t>(i)), c.entries[i]) << i;
        for (uint32_t m : c.selected) EXPECT_TRUE(table.Selects(m)) << std::hex << m;
        for (uint32_t m : c.notSelected) EXPECT_FALSE(table.Selects(m)) << std::hex << m;
    }
}

TEST(MessageTable, ANewTableSelectsNothing) {
    const MessageTable table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Selects(0));
    EXPECT_FALSE(table.Selects(0x200));
}

TEST(SubclassLog, AMissingMessageIsNamedInUpperCaseHexadecimal) {
    struct Case {
        uint32_t message;
        const wchar_t* text;
    } const cases[] = {
        {0x200, L"Message &H200 not found in table"},
        {0x2A3, L"Message &H2A3 not found in table"},
        {0x15, L"Message &H15 not found in table"},
        {0, L"Message &H0 not found in table"},
        {0xC0DE0001, L"Message &HC0DE0001 not found in table"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageNotFoundText(c.message), c.text);
    EXPECT_EQ(SubclassLogEntry(L"ucButton", kDelMsgRoutine, MessageNotFoundText(0x200)),
              L"ucButton.zDelMsg: Message &H200 not found in table");
    EXPECT_EQ(SubclassLogEntry(L"ucButton", kAddMsgRoutine, kMessageTableOverflow),
              L"ucButton.zAddMsg: Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
              L"ALL_MESSAGES instead of specific message values");
}
