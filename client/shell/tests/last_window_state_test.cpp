// The window's last state other than minimised: what the load and the size changes last wrote.
#include "client/shell/last_window_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora::traydesk {
namespace {

using S = WindowState;

// One step: at load ('L') or at a change of size ('R'), with the window's state then.
struct Step {
    char when;
    S state;
};

TEST(LastWindowState, HoldsTheLastStateWrittenOtherThanMinimised) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        S last;
    } const cases[] = {
        {"nothing written yet", {}, S::kNormal},
        {"loaded normal", {{'L', S::kNormal}}, S::kNormal},
        {"loaded maximised", {{'L', S::kMaximised}}, S::kMaximised},
        {"loaded minimised counts as normal", {{'L', S::kMinimised}}, S::kNormal},
        {"maximised, then minimised", {{'L', S::kNormal}, {'R', S::kMaximised}, {'R', S::kMinimised}}, S::kMaximised},
        {"restored after that", {{'L', S::kNormal}, {'R', S::kMaximised}, {'R', S::kNormal}}, S::kNormal},
        {"minimised from the start, then maximised",
         {{'L', S::kMaximised}, {'R', S::kMinimised}, {'R', S::kMinimised}, {'R', S::kMaximised}},
         S::kMaximised},
        {"a new load writes again", {{'L', S::kMaximised}, {'R', S::kNormal}, {'L', S::kMinimised}}, S::kNormal},
    };
    for (const Case& c : cases) {
        LastWindowState record;
        for (const Step& step : c.steps) {
            if (step.when == 'L') {
                record.AtLoad(step.state);
            } else {
                record.AtResize(step.state);
            }
        }
        EXPECT_EQ(static_cast<int>(record.LastState()), static_cast<int>(c.last)) << c.what;
    }
}

// The value keeps the window's own numbers: 0 normal, 2 maximised (1, minimised, it never holds).
TEST(LastWindowState, StatesAreTheWindowsNumbers) {
    EXPECT_EQ(static_cast<int>(S::kNormal), 0);
    EXPECT_EQ(static_cast<int>(S::kMinimised), 1);
    EXPECT_EQ(static_cast<int>(S::kMaximised), 2);
}

}  // namespace
}  // namespace pelmora::traydesk
