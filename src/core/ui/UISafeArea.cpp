/*
 * Turns the screen's safe area into anchors, after giving back the inset of one edge if asked and
 * taking off a strip for an active banner. Since each update works it out anew, a banner that
 * comes or goes needs no event.
 */
#include "core/ui/UISafeArea.h"

#include "core/state/GlobalBinder.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdPlugins.h"

namespace varnock::core {

UISafeArea& UISafeArea::Create(ui::Parent parent, SafeAreaSide safeAreaSide, BannerSide bannerSide)
{
    auto& area = ui::Add<UISafeArea>(parent, "safeArea").Fill();
    area.safeAreaSide = safeAreaSide;
    area.bannerSide = bannerSide;
    area.UpdateSafeArea();
    return area;
}

void UISafeArea::UpdateSafeArea()
{
    Vec2 screen = Application::ScreenSize();
    ui::Area room =
        safeAreaSide == SafeAreaSide::None ? ui::Area{Vec2(0), screen} : ui::Canvases::Instance().SafeArea();
    // y grows upwards: Top keeps clear of the top inset alone, so the room reaches down to 0.
    if (safeAreaSide == SafeAreaSide::Top)
        room.min.y = 0;
    if (safeAreaSide == SafeAreaSide::Bot)
        room.max.y = screen.y;

    if (bannerSide == BannerSide::Bot && GlobalBinder::Instance().isBannerActive)
        room.min.y += GetBannerHeight();
    if (bannerSide == BannerSide::Top && GlobalBinder::Instance().isBannerActive)
        room.max.y -= GetBannerHeight();

    // On a screen 2400 pixels high, a room from 120 to 2280 gives anchors 0.05 and 0.95.
    ui::Area anchors{room.min / screen, room.max / screen};
    if (anchors != GetRect().GetPlacement().anchors)
        Anchors(anchors.min, anchors.max);
}

float UISafeArea::GetBannerHeight()
{
    using Plugin = platform::IMediationPlugin;
    constexpr float Gap = 5;  // density-independent units
    return Plugin::ScreenDensity() * (Plugin::AdaptiveBannerHeight + Gap);
}

}  // namespace varnock::core
