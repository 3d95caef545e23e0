#include "client/login/login_flow.h"

namespace pelmora::traydesk {

Notice NoticeFor(AddressFault fault) {
    switch (fault) {
        case AddressFault::kNone:
            return Notice::kNone;
        case AddressFault::kScheme:
            return Notice::kStartWithHttp;
        default:
            return Notice::kWriteCorrectAddress;
    }
}

std::optional<std::wstring> EntryTextFor(const StoredLogin& stored) {
    if (!stored.filePresent) return std::nullopt;
    return stored.address.value_or(kMissingAddressText);
}

EntrySelection EntrySelectionFor(std::wstring_view text) { return {WebSchemeLength(text), text.size()}; }

OpenPlan PlanOpen(const StoredLogin& stored) {
    OpenPlan plan;
    if (!stored.filePresent) return plan;  // first start: entry mode, no message
    if (!stored.address) {
        plan.entryText = kMissingAddressText;
        plan.notice = Notice::kStartWithHttp;
        return plan;
    }
    const AddressFault fault = CheckLoginAddress(*stored.address);
    if (fault == AddressFault::kNone) {
        plan.open = true;
        plan.address = *stored.address;
        return plan;
    }
    plan.entryText = *stored.address;
    plan.notice = NoticeFor(fault);
    return plan;
}

SubmitPlan PlanSubmit(std::wstring_view typed) {
    const AddressFault fault = CheckLoginAddress(typed);
    return {fault == AddressFault::kNone, NoticeFor(fault)};
}

}  // namespace pelmora::traydesk
