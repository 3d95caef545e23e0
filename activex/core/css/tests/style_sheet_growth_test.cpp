// How the work of reading a style sheet grows with the sheet, counted as the bytes the reading
// asks the heap for: the same on every machine and every run, unlike a time. This program
// replaces the global allocation functions to count them, so it holds no other test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "activex/core/css/merge_css.h"
#include "activex/core/css/merge_css_older.h"
#include "activex/core/css/rule_table.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> countedBytes{0};

void* Allocate(size_t size) {
    if (counting.load(std::memory_order_relaxed)) countedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace pelmora {
namespace {

// The bytes the heap gives while `work` runs.
template <typename Work>
size_t BytesFor(Work work) {
    countedBytes = 0;
    counting = true;
    work();
    counting = false;
    return countedBytes;
}

size_t BytesToRead(const std::wstring& css) {
    return BytesFor([&] { EXPECT_GE(ReadStyleRules(css).Count(), 1); });
}

std::wstring RulesOfOneSelector(int count) {
    std::wstring css;
    for (int i = 0; i < count; ++i) css += L"p.MsoNormal\r\n\t{margin:" + std::to_wstring(i % 10) + L"pt;}\r\n";
    return css;
}

// Each rule of a selector adds its declarations to the selector's item. Joined in the table, the
// whole item was copied again at every rule, so four times the rules cost sixteen times the work.
TEST(StyleSheetGrowthTest, RulesOfOneSelectorAreJoinedInTimeLinearInTheSheet) {
    const size_t once = BytesToRead(RulesOfOneSelector(500));
    const size_t fourTimes = BytesToRead(RulesOfOneSelector(2000));
    EXPECT_LT(static_cast<double>(fourTimes) / static_cast<double>(once), 6.0)
        << once << " bytes for 500 rules, " << fourTimes << " for 2,000";
}

// The same through both inliners, on 500 paragraphs that the rules do not select.
TEST(StyleSheetGrowthTest, BothInlinersGrowLinearlyWithRulesOfOneSelector) {
    std::wstring html;
    for (int i = 0; i < 500; ++i) html += L"<p class=c" + std::to_wstring(i) + L" style='margin:0'>text</p>\r\n";
    for (const auto inliner : {&MergeCssQuick, &MergeCss}) {
        const std::wstring small = RulesOfOneSelector(500), large = RulesOfOneSelector(2000);
        const size_t once = BytesFor([&] { EXPECT_NE(inliner(html, small), html); });
        const size_t fourTimes = BytesFor([&] { EXPECT_NE(inliner(html, large), html); });
        EXPECT_LT(static_cast<double>(fourTimes) / static_cast<double>(once), 6.0)
            << once << " bytes for 500 rules, " << fourTimes << " for 2,000";
    }
}

}  // namespace
}  // namespace pelmora
