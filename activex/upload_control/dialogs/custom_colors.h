#pragma once
// The sixteen custom colours of the colour dialog, kept by its caller from one dialog to the
// next, so that colours the user mixed are there again.
#include <array>
#include <cstdint>
#include <optional>

namespace pelmora {

class CustomColors {
public:
    static constexpr int32_t kCount = 16;
    using Colours = std::array<uint32_t, kCount>;  // 0x00BBGGRR each

    explicit CustomColors(const Colours& initial) : colours_(initial) {}

    // The colour at `index` (0 to 15); nothing for any other index.
    std::optional<uint32_t> Get(int32_t index) const;
    // Changes the colour at `index`; an index outside 0 to 15 changes nothing.
    void Set(int32_t index, uint32_t colour);

    // All sixteen, as the dialog shows them and gives them back.
    const Colours& All() const { return colours_; }
    void SetAll(const Colours& colours) { colours_ = colours; }

private:
    Colours colours_;
};

}  // namespace pelmora
