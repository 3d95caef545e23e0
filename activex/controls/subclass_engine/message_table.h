#pragma once
// The messages that a subclassed window's callback is called for in one phase (before or after the
// window's own procedure): a fixed table of message numbers with one marker that selects every
// message. Its rules are the engine's contract with its owners: entry 0 marks a free place, which
// the next addition takes before the table grows; a message is never held twice; a full table
// refuses a new message, and the owner is told to select every message instead.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pelmora {

inline constexpr int32_t kMsgEntries = 32;
// As a message number: every message. As a table's count: the table selects every message.
inline constexpr uint32_t kAllMessages = 0xFFFFFFFFu;
inline constexpr int32_t kAllMessagesCount = -1;

class MessageTable {
public:
    // Adds `message` (kAllMessages: the table selects every message from then on) into the first
    // free place, else at the end. A message held already changes nothing. False when the table is
    // full (kMsgEntries entries in use, none free) and `message` was not added.
    bool Add(uint32_t message);
    // Removes `message`: its entry becomes free and the count stays (kAllMessages: the table
    // selects nothing). False when the table does not hold it.
    bool Remove(uint32_t message);
    // Whether the callback is called for `message` (never for 0, the mark of a free place, unless the
    // table selects every message).
    bool Selects(uint32_t message) const;

    // kAllMessagesCount, or the entries in use (free ones among them).
    int32_t Count() const { return count_; }
    // Entry `index` (0 to kMsgEntries - 1): a message, or 0 for a free place.
    uint32_t Entry(int32_t index) const { return entries_.at(static_cast<std::size_t>(index)); }

private:
    int32_t count_ = 0;
    std::array<uint32_t, kMsgEntries> entries_{};
};

}  // namespace pelmora
