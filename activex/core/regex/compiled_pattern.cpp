/*
 * Turns script patterns into compiled Boost expressions and keeps them in one cache for the whole
 * process. A lookup comes first; on a miss the pattern is translated, compiled and then stored, so
 * a pattern that throws never enters the cache. Callers share ownership, so an expression they
 * hold outlives its eviction.
 */
#include "activex/core/regex/compiled_pattern.h"

#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "activex/core/regex/pattern_translation.h"
#include "activex/core/regex/reg_exp_error.h"

namespace pelmora::regex_detail {
namespace {

constexpr size_t kCacheCapacity = 64;

// Least recently used patterns drop out first. Several page threads may use the library,
// so the cache is locked; a compiled expression itself is safe to share for matching.
class PatternCache {
public:
    std::shared_ptr<const CompiledPattern> Find(const std::wstring& pattern) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = index_.find(pattern);
        if (found == index_.end()) return nullptr;
        // Moves the entry to the front without invalidating list iterators, so index_ needs no
        // update.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }

    void Store(const std::wstring& pattern, std::shared_ptr<const CompiledPattern> compiled) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock is not held while compiling, so two threads may compile the same pattern. The
        // first to store wins; the other still returns its own copy.
        if (index_.count(pattern)) return;
        order_.emplace_front(pattern, std::move(compiled));
        index_.emplace(pattern, order_.begin());
        // The 65th pattern evicts the last in the list. The index entry goes first, because its
        // key is read from that node.
        if (order_.size() > kCacheCapacity) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

private:
    using Entry = std::pair<std::wstring, std::shared_ptr<const CompiledPattern>>;
    std::mutex mutex_;
    std::list<Entry> order_;
    std::unordered_map<std::wstring, std::list<Entry>::iterator> index_;
};

PatternCache& Cache() {
    static PatternCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const CompiledPattern> CompilePattern(const std::wstring& pattern) {
    if (auto cached = Cache().Find(pattern)) return cached;
    auto compiled = std::make_shared<CompiledPattern>();
    compiled->groupCount = CountCapturingGroups(pattern);
    try {
        compiled->expression.assign(TranslateScriptPattern(pattern),
                                    boost::regex_constants::ECMAScript | boost::regex_constants::icase);
    } catch (const boost::regex_error& e) {
        throw RegExpError(std::string("invalid regular expression: ") + e.what());
    }
    Cache().Store(pattern, compiled);
    return compiled;
}

}  // namespace pelmora::regex_detail
