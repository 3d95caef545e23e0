#pragma once
// The converters' failure rule: a failing automation step is noted and skipped, and the member
// goes on; only at its check points does it look at what failed since the previous one.
// Steps throw WinError like every other failure; Attempt is where the rule catches it.
#include <windows.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "common/win/win_error.h"

namespace pelmora {

// The code of a step on an object that was never made ("Object variable not set").
inline constexpr HRESULT kObjectVariableNotSet = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 91);

class StepFailures {
public:
    // Runs one step. A WinError it throws is noted and the step answers `fallback` (or an empty
    // value) instead, so the member goes on to its next step.
    template <typename Step>
    auto Attempt(Step&& step) -> std::invoke_result_t<Step> {
        using Result = std::invoke_result_t<Step>;
        if constexpr (std::is_void_v<Result>) {
            try {
                step();
            } catch (const WinError& error) {
                Note(error);
            }
        } else {
            return Attempt(std::forward<Step>(step), Result());
        }
    }
    template <typename Step, typename Result>
    Result Attempt(Step&& step, Result fallback) {
        try {
            return step();
        } catch (const WinError& error) {
            Note(error);
            return fallback;
        }
    }

    // Notes a failed step; a later failure replaces an earlier one's description, as the last
    // error is the one a check point reports. A step on an object that an earlier failed step
    // should have made keeps that earlier description: it says why.
    void Note(const WinError& error) {
        if (error.code() == kObjectVariableNotSet && failed_) return;
        failed_ = true;
        description_ = error.description();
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
