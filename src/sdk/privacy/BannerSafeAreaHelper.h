#pragma once

#include "engine/ui/Rect.h"
#include "sdk/config/ValueConverters.h"

namespace varnock::sdk {

// What is left of an area beside a banner at its top or bottom. Both are in pixels; an all-zero banner is none.
ui::Area WithoutBanner(ui::Area area, RectInt banner, bool bannerAtTop);

// On a canvas: keeps the child named "SafeArea" inside the screen's safe area and clear of the banner ad.
class BannerSafeAreaHelper : public Component {
public:
    static ui::Area GetBannerAdjustedSafeArea();

private:
    void OnCreated() override;
    void OnUpdate() override;

    Ref<ui::Rect> safeArea;
    std::optional<std::pair<Vec2, Vec2>> lastAnchors;
};

}  // namespace varnock::sdk
