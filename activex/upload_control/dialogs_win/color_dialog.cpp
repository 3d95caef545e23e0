/*
 * Runs the system's colour dialog on a zeroed record filled from the request, and answers the
 * colour it left in that record. The custom colours go through a local array that the dialog edits
 * in place; they return to the caller's object before the result decides anything. The other
 * source of custom colours is the system's own palette of interface colours.
 */
#include "activex/upload_control/dialogs_win/color_dialog.h"

#include <commdlg.h>

namespace pelmora {

DWORD ColorDialogFlags(const ColorDialogRequest& request) {
    // CC_RGBINIT makes the dialog start from rgbResult; without it the request's colour would be
    // ignored.
    DWORD flags = CC_RGBINIT | (request.anyColor ? CC_ANYCOLOR : CC_SOLIDCOLOR);
    if (request.fullOpen) flags |= CC_FULLOPEN;
    if (request.preventFullOpen) flags |= CC_PREVENTFULLOPEN;
    return flags;
}

std::optional<COLORREF> ShowColorDialog(const ColorDialogRequest& request, CustomColors& customColors,
                                        DialogCallResult* lastCall) {
    // The dialog writes through the pointer to this array, so it must outlive the call.
    COLORREF custom[CustomColors::kCount] = {};
    for (int32_t i = 0; i < CustomColors::kCount; ++i) custom[i] = customColors.All()[static_cast<size_t>(i)];
    CHOOSECOLORW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = request.owner;
    dialog.rgbResult = request.color;
    dialog.lpCustColors = custom;
    dialog.Flags = ColorDialogFlags(request);
    const bool chosen = DialogCallChose(ChooseColorW(&dialog), lastCall);
    // The user may have changed the custom colours before cancelling too: they stay changed.
    CustomColors::Colours kept{};
    for (int32_t i = 0; i < CustomColors::kCount; ++i) kept[static_cast<size_t>(i)] = custom[i];
    customColors.SetAll(kept);
    if (!chosen) return std::nullopt;
    return dialog.rgbResult;
}

CustomColors SystemCustomColors() {
    CustomColors::Colours colours{};
    // GetSysColor answers 0 (black) for an index it lacks: nothing to check.
    for (int32_t i = 0; i < CustomColors::kCount; ++i) colours[static_cast<size_t>(i)] = GetSysColor(i);
    return CustomColors(colours);
}

}  // namespace pelmora
