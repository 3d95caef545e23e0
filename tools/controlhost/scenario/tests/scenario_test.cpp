// The control host's scenario file: steps read from lines, and bad lines named by number.
#include "tools/controlhost/scenario/scenario.h"

#include <gtest/gtest.h>

using namespace pelmora;

// The sample mixes CRLF and LF line ends, indentation, trailing blanks and a last line without a
// newline, so trimming and line splitting are tested along with the verbs.
TEST(ControlHostScenario, ReadsEveryStepWithItsArgument) {
    const Scenario scenario = ParseScenario(
        "# a comment\r\n"
        "set SendUrl http://127.0.0.1:8000/up?id=1&a=b c\r\n"
        "\n"
        "  set AllowExt   \n"
        "add C:\\files\\\xe4\xb8\x8a a.bin\n"
        "click upload\n"
        "answer no\n"
        "pump 250\n"
        "limit 3600000\n"
        "wait OnUpload(endall,\n"
        "screenshot out.png");
    ASSERT_EQ(scenario.error, "");
    // Eleven lines less one comment and one blank line leave nine steps.
    ASSERT_EQ(scenario.steps.size(), 9u);
    EXPECT_EQ(scenario.steps[0].verb, StepVerb::Set);
    EXPECT_EQ(scenario.steps[0].name, "SendUrl");
    EXPECT_EQ(scenario.steps[0].value, "http://127.0.0.1:8000/up?id=1&a=b c");
    EXPECT_EQ(scenario.steps[0].line, 2);
    EXPECT_EQ(scenario.steps[1].name, "AllowExt");
    EXPECT_EQ(scenario.steps[1].value, "") << "a property may be set to nothing";
    // The UTF-8 bytes and the space inside the path must come through unchanged, since only blanks
    // at the ends are trimmed.
    EXPECT_EQ(scenario.steps[2].value, "C:\\files\\\xe4\xb8\x8a a.bin");
    EXPECT_EQ(scenario.steps[3].verb, StepVerb::Click);
    EXPECT_EQ(scenario.steps[4].value, "no");
    EXPECT_EQ(scenario.steps[5].milliseconds, 250);
    EXPECT_EQ(scenario.steps[6].verb, StepVerb::Limit);
    EXPECT_EQ(scenario.steps[6].milliseconds, 3600000);
    EXPECT_EQ(scenario.steps[7].value, "OnUpload(endall,");
    EXPECT_EQ(scenario.steps[8].verb, StepVerb::Screenshot);
    EXPECT_EQ(scenario.steps[8].line, 11);
}

TEST(ControlHostScenario, TheFirstBadLineIsNamedAndNoStepIsKept) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"click upload\njump 3", "line 2: unknown step \"jump\""},
        {"set", "line 1: set needs a property name"},
        {"pump", "line 1: pump needs a number of milliseconds"},
        {"pump 10ms", "line 1: pump needs a number of milliseconds"},
        {"pump -5", "line 1: pump needs a number of milliseconds"},
        {"limit", "line 1: limit needs a number of milliseconds"},
        {"limit 2h", "line 1: limit needs a number of milliseconds"},
        {"click upload now", "line 1: no button \"upload now\""},
        {"answer maybe", "line 1: answer is yes, no or ok"},
        {"\n\nadd", "line 3: add needs an argument"},
        {"wait   ", "line 1: wait needs an argument"},
        {"screenshot", "line 1: screenshot needs an argument"},
        {"Click upload", "line 1: unknown step \"Click\""},
    };
    for (const auto& c : cases) {
        const Scenario scenario = ParseScenario(c.text);
        EXPECT_EQ(scenario.error, c.error) << c.text;
        EXPECT_TRUE(scenario.steps.empty()) << c.text;
    }
}

TEST(ControlHostScenario, AnEmptyFileHasNoSteps) {
    // Text without any step is valid: neither an error nor a step comes back, even for a string of
    // no characters.
    for (const char* text : {"", "\n", "# only a comment\n\n"}) {
        const Scenario scenario = ParseScenario(text);
        EXPECT_EQ(scenario.error, "") << text;
        EXPECT_TRUE(scenario.steps.empty()) << text;
    }
}
