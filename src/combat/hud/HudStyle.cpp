/*
 * Supplies the safe frame, the screen rim and the aiming colour that the other displays share.
 */
#include "combat/hud/HudStyle.h"

#include "core/remote/DVR.h"
#include "core/ui/UISafeArea.h"

namespace varnock::combat::hud {

ui::Rect& SafeFrame(ui::Parent parent)
{
    using core::UISafeArea;
    return UISafeArea::Create(parent, UISafeArea::SafeAreaSide::Both, UISafeArea::BannerSide::Bot).GetRect();
}

ui::Image& Vignette(ui::Parent parent, Color tint)
{
    ui::Image& vignette =
        ui::AddImage(parent, "vignette", "effects/vignette", tint).Fill().Fitted(ui::Image::Fit::Stretch);
    ui::Canvases::Instance().Prepare(vignette);
    return vignette;
}

Color AimingColor()
{
    // The setting is read at each call, so a caller that keeps the colour does not notice a later
    // change.
    return core::DVR::ImprovedVisualGameplayFeedback ? Red : Green;
}

}  // namespace varnock::combat::hud
