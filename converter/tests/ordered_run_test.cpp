// Work spread over threads and handed back in order, with a bounded number of items in flight.
#include "converter/core/ordered_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pelmora::converter {
namespace {

// Counts items between the start of produce and the end of consume, and the most seen at once.
class FlightRecorder {
public:
    // Runs on whichever thread produces. The increment returns this thread's own count, so no peak
    // is missed between counting and reading.
    void Started() {
        const int now = ++inFlight_;
        int seen = most_.load();
        // A failed exchange reloads seen, so the loop ends once another thread has recorded as
        // much. With now at 3 and a rival storing 4 first, seen becomes 4 and nothing is written.
        while (now > seen && !most_.compare_exchange_weak(seen, now)) {
        }
    }
    // Called from consume, so a finished result still waiting for its turn counts as in flight.
    void Done() { --inFlight_; }
    int Most() const { return most_.load(); }

private:
    std::atomic<int> inFlight_{0};
    std::atomic<int> most_{0};
};

struct Shape {
    int count, threads, window;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Shape. Without it a
// failing case would be shown as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.count << " items, " << s.threads << " threads, window " << s.window;
}

class OrderedRunShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(OrderedRunShapes, ConsumesEveryResultOnceInOrderWithinTheWindow) {
    const Shape s = GetParam();
    FlightRecorder flight;
    std::atomic<int> produced{0};
    // A plain vector is enough because consume runs only on the calling thread, which the check
    // inside it confirms. The produced counter is atomic since several workers raise it.
    std::vector<int> consumed;
    const std::thread::id caller = std::this_thread::get_id();
    RunInOrder(
        s.count, s.threads, s.window,
        [&](int item) {
            flight.Started();
            ++produced;
            // A unique_ptr cannot be copied, so this compiles only while RunInOrder moves results
            // all the way from worker to consumer.
            return std::make_unique<std::string>(std::to_string(item * 7));  // move-only results
        },
        [&](int item, std::unique_ptr<std::string>&& result) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(*result, std::to_string(item * 7));
            consumed.push_back(item);
            flight.Done();
        });
    std::vector<int> expected;
    for (int i = 0; i < s.count; ++i) expected.push_back(i);
    EXPECT_EQ(consumed, expected);
    // A negative count means no items at all, just like zero.
    EXPECT_EQ(produced.load(), std::max(s.count, 0));
    // A window of 0 has to behave as 1, since otherwise no item could ever start.
    EXPECT_LE(flight.Most(), std::max(s.window, 1));
}

// Covers no items, a negative count, a single thread, more threads than window places, more
// threads than items, and a window of 0.
INSTANTIATE_TEST_SUITE_P(Shapes, OrderedRunShapes,
                         ::testing::Values(Shape{0, 4, 8}, Shape{-3, 4, 8}, Shape{1, 4, 8}, Shape{50, 1, 1},
                                           Shape{50, 4, 8}, Shape{50, 8, 2}, Shape{50, 4, 1}, Shape{3, 16, 32},
                                           Shape{200, 6, 12}, Shape{20, 3, 0}));

// With several threads the caller only consumes, so a slow produce never runs on it.
TEST(RunInOrder, ProducesOnWorkerThreadsWhenThereAreSeveral) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> onCaller{0};
    RunInOrder(
        20, 4, 8,
        [&](int item) {
            if (std::this_thread::get_id() == caller) ++onCaller;
            return item;
        },
        [](int, int&&) {});
    EXPECT_EQ(onCaller.load(), 0);
}

// A window of 8 would allow producing ahead, but with one thread each item is consumed before the
// next is made. Both callbacks run on the caller, so they can share the plain vector.
TEST(RunInOrder, OneThreadProducesEachItemRightBeforeItsConsume) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> steps;
    RunInOrder(
        3, 1, 8,
        [&](int item) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            steps.push_back("p" + std::to_string(item));
            return item;
        },
        [&](int item, int&&) { steps.push_back("c" + std::to_string(item)); });
    EXPECT_EQ(steps, (std::vector<std::string>{"p0", "c0", "p1", "c1", "p2", "c2"}));
}

// A failure reaches the caller at its item's turn: everything before it is consumed, nothing
// after it, and no worker is left running (the run has returned, so its threads were joined).
struct Failure {
    const char* where;  // "produce" or "consume"
    int threads;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.where << " with " << f.threads << " threads"; }

class OrderedRunFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(OrderedRunFailures, FailureOfAnItemStopsTheRunAtThatItem) {
    const Failure f = GetParam();
    constexpr int kFailing = 5, kWindow = 4;
    const bool inProduce = std::string(f.where) == "produce";
    std::vector<int> consumed;
    // Starts below item 0 so that the first item already counts as a new highest.
    std::atomic<int> highestProduced{-1};
    try {
        RunInOrder(
            40, f.threads, kWindow,
            [&](int item) {
                int seen = highestProduced.load();
                while (item > seen && !highestProduced.compare_exchange_weak(seen, item)) {
                }
                // With several threads this is thrown on a worker, yet it must come out of
                // RunInOrder on the caller, and only after items 0 to 4 are consumed.
                if (inProduce && item == kFailing) throw std::runtime_error("item 5");
                return item;
            },
            [&](int item, int&&) {
                if (!inProduce && item == kFailing) throw std::runtime_error("item 5");
                consumed.push_back(item);
            });
        // Reached only if the run returns normally, which would mean the exception was swallowed.
        ADD_FAILURE() << "no failure arrived";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "item 5");
    }
    EXPECT_EQ(consumed, (std::vector<int>{0, 1, 2, 3, 4}));
    // The window holds back the workers: nothing far beyond the failing item was started.
    EXPECT_LT(highestProduced.load(), kFailing + kWindow);
}

INSTANTIATE_TEST_SUITE_P(Failures, OrderedRunFailures,
                         ::testing::Values(Failure{"produce", 1}, Failure{"produce", 4}, Failure{"consume", 1},
                                           Failure{"consume", 4}));

}  // namespace
}  // namespace pelmora::converter
