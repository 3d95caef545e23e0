/*
 * Derives a tooltip's style, title and colours from its properties alone, touching no window.
 */
#include "activex/controls/themed_button/tooltip/tooltip_plan.h"

namespace pelmora {

TooltipPlan PlanTooltip(const TooltipLook& look) {
    TooltipPlan plan;
    plan.windowStyle = kTooltipAlwaysTip | kTooltipNoPrefix | (look.type == 1 ? kTooltipBalloon : 0);
    // The icon travels inside TooltipTitle, so an icon with an empty title still needs one.
    if (!look.title.empty() || look.icon != 0) plan.title = TooltipTitle{look.icon, look.title};
    if (look.textColour != 0) plan.textColour = look.textColour;
    if (look.backColour != 0) plan.backColour = look.backColour;
    return plan;
}

}  // namespace pelmora
