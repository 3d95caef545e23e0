// The wait for the converter's "end", on a clock that only moves when the wait sleeps.
#include <gtest/gtest.h>

#include <map>

#include "activex/office/print/conversion_wait.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A clock whose time moves by the sleeps; the progress value changes at given moments.
class ScriptedConverter : public WaitClock {
public:
    // `changes`: from this many seconds after the start on, the value reads so.
    explicit ScriptedConverter(std::map<int, std::wstring> changes) : changes_(std::move(changes)) {}

    std::chrono::steady_clock::time_point Now() override { return start_ + now_; }
    // No real time passes: each pause moves the clock by exactly the duration asked for, so a
    // ten-minute wait runs at once and its end can be checked to the second.
    void Sleep(milliseconds duration) override {
        now_ += duration;
        ++sleeps_;
    }
    std::wstring Read() {
        ++reads_;
        // Before the first scripted moment the value reads "apicall". The map is ordered by its
        // keys, so the last change already reached wins: with begin at 30 and apicall at 40, a
        // read at 45 gives "apicall". A change counts at its own second, so one set for 30 is seen
        // by the poll at 30.
        std::wstring value = L"apicall";
        for (const auto& [at, text] : changes_)
            if (now_ >= seconds(at)) value = text;
        return value;
    }
    // The object is both the value source and the clock, so the pauses made by the wait are what
    // moves the script on.
    ConversionEnd Wait() {
        return WaitForConversionEnd([this] { return Read(); }, *this);
    }
    milliseconds now() const { return now_; }
    int reads() const { return reads_; }
    int sleeps() const { return sleeps_; }

private:
    // The clock starts well away from zero, so a wait that compared raw time points with its
    // limits, instead of the time since its own start, would give other results here.
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::time_point() + seconds(1000);
    std::map<int, std::wstring> changes_;
    milliseconds now_{0};
    int reads_ = 0;
    int sleeps_ = 0;
};

TEST(ConversionWait, EndsByWhatTheConverterWroteAndWhen) {
    struct Case {
        const char* what;
        std::map<int, std::wstring> changes;
        ConversionEnd expected;
        int endsAtSeconds;  // the poll at which the wait ends
    };
    // The default poll is two seconds and the pause comes before the read, so an "end" present
    // from the start is found at 2, not at 0. The overall limit runs from the start of the wait:
    // with begin at 30 the wait gives up at 602, not at 632. Once "begin" was read it stays
    // counted, so the empty value at 50 doesn't bring back the begin limit, and the wait passes
    // 122 to find "end" at 500.
    const Case cases[] = {
        {"never begins", {}, ConversionEnd::NotBegun, 122},
        {"begins and ends", {{30, L"begin"}, {300, L"end"}}, ConversionEnd::Ended, 300},
        {"begins and stops", {{30, L"begin"}}, ConversionEnd::NotEnded, 602},
        {"end at the first poll", {{0, L"end"}}, ConversionEnd::Ended, 2},
        {"begin kept through other values",
         {{30, L"begin"}, {40, L"apicall"}, {50, L""}, {500, L"end"}},
         ConversionEnd::Ended,
         500},
        {"begin after the begin limit", {{200, L"begin"}}, ConversionEnd::NotBegun, 122},
        {"end without begin in time", {{100, L"end"}}, ConversionEnd::Ended, 100},
        {"values that are not exact", {{10, L"Begin"}, {20, L"end "}}, ConversionEnd::NotBegun, 122},
        {"unreadable value", {{0, L""}}, ConversionEnd::NotBegun, 122},
    };
    for (const Case& c : cases) {
        ScriptedConverter converter(c.changes);
        EXPECT_EQ(converter.Wait(), c.expected) << c.what;
        EXPECT_EQ(converter.now(), seconds(c.endsAtSeconds)) << c.what;
        // Equal counts also on a timeout mean that the value is read once more after the last
        // pause, before the wait gives up.
        EXPECT_EQ(converter.reads(), converter.sleeps()) << c.what << ": one read after each pause";
    }
}

TEST(ConversionWait, EndReadAtThePollPastBothLimitsStillWins) {
    // At 602 the same script without "end" gives NotEnded, so the value has to be looked at before
    // the limits are compared.
    ScriptedConverter converter({{30, L"begin"}, {602, L"end"}});
    EXPECT_EQ(converter.Wait(), ConversionEnd::Ended);
}

TEST(ConversionWait, APrinterThatIsGoneEndsTheWaitAtThatPoll) {
    ScriptedConverter converter({{30, L"begin"}});
    int asked = 0;
    // Asked once a poll, this says yes 19 times and no on the 20th; 20 polls of two seconds make
    // the 40 seconds expected below.
    const auto present = [&] { return ++asked < 20; };  // deleted before the 20th poll
    EXPECT_EQ(WaitForConversionEnd([&] { return converter.Read(); }, converter, ConversionLimits(), present),
              ConversionEnd::PrinterGone);
    EXPECT_EQ(converter.now(), std::chrono::seconds(40));

    // The printer is gone from the first question on, yet "end" is read at that same poll, so the
    // value must be judged before the printer's presence.
    ScriptedConverter ending({{0, L"end"}});
    EXPECT_EQ(WaitForConversionEnd([&] { return ending.Read(); }, ending, ConversionLimits(), [] { return false; }),
              ConversionEnd::Ended)
        << "\"end\" read wins: the files are written";
}

TEST(ConversionWait, LimitsAndPollIntervalAreTheCallers) {
    ScriptedConverter converter({});
    ConversionLimits limits;
    limits.begin = seconds(5);
    limits.end = seconds(10);
    limits.poll = milliseconds(500);
    EXPECT_EQ(WaitForConversionEnd([&] { return converter.Read(); }, converter, limits), ConversionEnd::NotBegun);
    // The limit must be passed, not just reached: at 5.0 seconds the wait goes on, and the next
    // half-second poll ends it. The end limit of 10 plays no part, as "begin" was never read.
    EXPECT_EQ(converter.now(), milliseconds(5500));
}

}  // namespace
}  // namespace pelmora
