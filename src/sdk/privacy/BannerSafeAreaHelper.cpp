/*
 * Each frame, takes the banner ad's strip off the screen's safe area and anchors a child rect to
 * what is left, as fractions of the screen.
 */
#include "sdk/privacy/BannerSafeAreaHelper.h"

#include "ads/facade/Adverts.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"

namespace varnock::sdk {

ui::Area WithoutBanner(ui::Area area, RectInt banner, bool bannerAtTop)
{
    // Without this, an empty banner at the top would set max.y to 0.
    if (banner == RectInt{})
        return area;
    // The min and max find the banner's inner edge even if its height is negative: y 2400 with
    // height -100 gives 2300, as does y 2300 with height 100.
    if (bannerAtTop)
        area.max.y = std::min(banner.y, banner.y + banner.height);
    else
        area.min.y = std::max(banner.y, banner.y + banner.height);
    return area;
}

ui::Area BannerSafeAreaHelper::GetBannerAdjustedSafeArea()
{
    const ui::Area area = ui::Canvases::Instance().SafeArea();
    auto* adverts = ads::Adverts::Find();
    if (!adverts)
        return area;
    const auto& banner = adverts->Banner();
    return WithoutBanner(area, banner.GetAdRect(), banner.AdStyle().position == ads::BannerPosition::Top);
}

void BannerSafeAreaHelper::OnCreated()
{
    if (const auto child = GetObject().Find("SafeArea"))
        safeArea = child->Get<ui::Rect>();
}

void BannerSafeAreaHelper::OnUpdate()
{
    const ui::Area area = GetBannerAdjustedSafeArea();
    const std::pair anchors(area.min / Application::ScreenSize(), area.max / Application::ScreenSize());
    // lastAnchors starts empty, so the first frame always applies; later ones touch the rect only
    // on a change.
    if (safeArea && std::exchange(lastAnchors, anchors) != anchors)
        safeArea->Anchors(anchors.first, anchors.second);
}

}  // namespace varnock::sdk
