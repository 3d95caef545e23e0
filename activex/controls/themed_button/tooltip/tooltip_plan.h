#pragma once
// What the themed button's own tooltip is made of, from the button's tooltip properties: the
// tooltip window's style, whether a title (with its icon) is set, and which colours are applied.
// A colour of 0 (black) is never applied: the tooltip keeps the system's colour for that part.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

// Colour property values: an RGB value, or a system colour reference (bit 31 set, low byte the
// index), as the host stores them.
constexpr uint32_t kSystemTooltipBackColour = 0x80000018;  // the system's tooltip background
constexpr uint32_t kSystemTooltipTextColour = 0x80000017;  // the system's tooltip text

struct TooltipLook {
    std::wstring text;
    std::wstring title;
    int32_t icon = 0;  // 0 none, 1 information, 2 warning, 3 error
    int32_t type = 1;  // 1 balloon, anything else a plain rectangle
    uint32_t backColour = kSystemTooltipBackColour;
    uint32_t textColour = kSystemTooltipTextColour;
};

struct TooltipTitle {
    int32_t icon = 0;
    std::wstring text;
};

struct TooltipPlan {
    uint32_t windowStyle = 0;            // TTS_ALWAYSTIP | TTS_NOPREFIX, plus TTS_BALLOON for type 1
    std::optional<TooltipTitle> title;   // set when there is a title or an icon
    std::optional<uint32_t> textColour;  // property values still to translate; none for 0
    std::optional<uint32_t> backColour;
};

constexpr uint32_t kTooltipAlwaysTip = 0x1;
constexpr uint32_t kTooltipNoPrefix = 0x2;
constexpr uint32_t kTooltipBalloon = 0x40;

TooltipPlan PlanTooltip(const TooltipLook& look);

}  // namespace pelmora
