#pragma once
#include <cstdint>
#include <vector>

#include "activex/core/multipart/random_source.h"

namespace pelmora::testing_support {

// Hands out the given numbers in turn, over and over.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}
    uint32_t Next() override {
        const uint32_t value = values_[next_ % values_.size()];
        ++next_;
        return value;
    }
    size_t draws() const { return next_; }

private:
    std::vector<uint32_t> values_;
    size_t next_ = 0;
};

}  // namespace pelmora::testing_support
