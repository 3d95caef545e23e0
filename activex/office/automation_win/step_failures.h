#pragma once
// The converters' failure rule: a failing automation step is noted and skipped, and the member
// goes on; only at its check points does it look at what failed since the previous one.
#include <optional>
#include <string>

namespace pelmora {

class StepFailures {
public:
    // Notes a failed step; a later failure replaces an earlier one's description, as the
    // last error is the one a check point reports.
    void Note(const std::wstring& description) {
        failed_ = true;
        description_ = description;
    }
    bool any() const { return failed_; }
    // Check point: the failure since the previous check point (its description), then forgotten.
    std::optional<std::wstring> Take() {
        if (!failed_) return std::nullopt;
        failed_ = false;
        return std::move(description_);
    }
    void Forget() {
        failed_ = false;
        description_.clear();
    }

private:
    bool failed_ = false;
    std::wstring description_;
};

}  // namespace pelmora
