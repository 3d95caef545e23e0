#include "activex/controls/subclass_engine/message_table.h"

namespace pelmora {

bool MessageTable::Add(uint32_t message) {
    if (message == kAllMessages) {
        count_ = kAllMessagesCount;
        return true;
    }
    // A table that selected every message holds nothing in its entries: it becomes a one-entry table.
    if (count_ < 0) count_ = 0;
    for (int32_t i = 0; i < count_; ++i) {
        uint32_t& entry = entries_[static_cast<std::size_t>(i)];
        if (entry == 0) {
            entry = message;  // a freed place is taken before the table grows
            return true;
        }
        if (entry == message) return true;
    }
    if (count_ >= kMsgEntries) return false;
    entries_[static_cast<std::size_t>(count_)] = message;
    ++count_;
    return true;
}

bool MessageTable::Remove(uint32_t message) {
    if (message == kAllMessages) {
        count_ = 0;
        entries_.fill(0);
        return true;
    }
    for (int32_t i = 0; i < count_; ++i) {
        uint32_t& entry = entries_[static_cast<std::size_t>(i)];
        if (entry == message) {
            entry = 0;
            return true;
        }
    }
    return false;
}

bool MessageTable::Selects(uint32_t message) const {
    if (count_ == kAllMessagesCount) return true;
    for (int32_t i = 0; i < count_; ++i)
        if (entries_[static_cast<std::size_t>(i)] == message && message != 0) return true;  // 0: a free place
    return false;
}

}  // namespace pelmora
