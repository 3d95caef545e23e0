#pragma once
// Source of unpredictable numbers for multipart boundaries.
#include <cstdint>

namespace pelmora {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;
};

// The operating system's random source (std::random_device: getrandom natively, rand_s on Windows).
class SystemRandomSource final : public RandomSource {
public:
    uint32_t Next() override;
};

}  // namespace pelmora
