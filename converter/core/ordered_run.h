#pragma once
// Numbered work spread over worker threads and handed back in number order, with a bounded number
// of items in flight: the pages of a job are converted on every core while their files are still
// written one after the other, and memory grows with the window, not with the page count.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelmora::converter {

namespace ordered_run_detail {

template <typename Result>
class Run {
public:
    Run(int count, int window) : count_(count), window_(window), slots_(static_cast<size_t>(window)) {}

    // A worker's whole life. Nothing leaves it as an exception: a failure of `produce` travels
    // with its item to the consuming thread.
    template <typename Produce>
    void Work(Produce& produce) noexcept {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            spaceFree_.wait(lock, [&] { return stop_ || next_ >= count_ || next_ < consumed_ + window_; });
            if (stop_ || next_ >= count_) return;
            const int item = next_++;
            lock.unlock();
            Slot done;
            try {
                done.result.emplace(produce(item));
            } catch (...) {
                done.failure = std::current_exception();
            }
            lock.lock();
            Slot& slot = SlotOf(item);
            slot = std::move(done);
            slot.ready = true;
            itemReady_.notify_all();
        }
    }

    // Hands every item to `consume` in number order; throws the failure of an item when its
    // turn comes.
    template <typename Consume>
    void ConsumeAll(Consume& consume) {
        for (int item = 0; item < count_; ++item) {
            Slot taken;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                itemReady_.wait(lock, [&] { return SlotOf(item).ready; });
                taken = std::exchange(SlotOf(item), Slot{});
            }
            if (taken.failure) std::rethrow_exception(taken.failure);
            consume(item, std::move(*taken.result));
            taken.result.reset();  // its memory goes before the window lets the next item start
            {
                std::lock_guard<std::mutex> lock(mutex_);
                consumed_ = item + 1;
            }
            spaceFree_.notify_all();
        }
    }

    // Workers finish the item in hand and take no other.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        spaceFree_.notify_all();
    }

private:
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool ready = false;
    };
    // Items in flight are below consumed_ + window_, so no two of them share a slot.
    Slot& SlotOf(int item) { return slots_[static_cast<size_t>(item % window_)]; }

    const int count_;
    const int window_;
    std::mutex mutex_;
    std::condition_variable spaceFree_;  // a slot was freed, or the run stops
    std::condition_variable itemReady_;  // an item was produced
    std::vector<Slot> slots_;
    int next_ = 0;      // the next item a worker takes
    int consumed_ = 0;  // items handed to consume and done with
    bool stop_ = false;
};

}  // namespace ordered_run_detail

// Calls produce(i) for i = 0 .. count - 1 on up to `threads` worker threads and consume(i, result)
// on the calling thread, in order of i. An item is in flight from the start of its produce to the
// end of its consume; at most `window` items are in flight at once.
//
// With one thread, or when no worker thread can be started, everything runs on the calling thread,
// one item after the other. A failure (exception) of produce(i) is thrown on the calling thread when
// item i's turn comes, after the items before it were consumed, as if produce had run there; the
// same holds for a failure of consume. Either way every worker has finished and been joined before
// the exception leaves RunInOrder.
template <typename Produce, typename Consume>
void RunInOrder(int count, int threads, int window, Produce&& produce, Consume&& consume) {
    using Result = std::decay_t<std::invoke_result_t<Produce&, int>>;
    if (count <= 0) return;
    window = std::max(window, 1);
    threads = std::clamp(threads, 1, std::min(count, window));

    ordered_run_detail::Run<Result> run(count, window);
    std::vector<std::thread> workers;
    struct Joiner {
        ordered_run_detail::Run<Result>& run;
        std::vector<std::thread>& workers;
        ~Joiner() {
            run.Stop();
            for (std::thread& worker : workers) worker.join();
        }
    } joiner{run, workers};
    if (threads > 1) {
        workers.reserve(static_cast<size_t>(threads));
        try {
            for (int t = 0; t < threads; ++t) workers.emplace_back([&run, &produce] { run.Work(produce); });
        } catch (const std::system_error&) {
            // The system gave fewer threads than asked for: those that started do the work.
        }
    }
    if (workers.empty()) {
        for (int item = 0; item < count; ++item) consume(item, produce(item));
        return;
    }
    run.ConsumeAll(consume);
}

}  // namespace pelmora::converter
