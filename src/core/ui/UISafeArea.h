#pragma once

#include "engine/ui/Element.h"

namespace varnock::core {

// Keeps its rectangle, in a parent that fills the screen, clear of notches and of the banner ad.
class UISafeArea : public ui::Widget<UISafeArea> {
public:
    enum class SafeAreaSide { None, Top, Bot, Both };
    enum class BannerSide { None, Top, Bot };

    static UISafeArea& Create(ui::Parent parent, SafeAreaSide safeAreaSide, BannerSide bannerSide = BannerSide::None);

    void UpdateSafeArea();
    static float GetBannerHeight();  // pixels

private:
    void OnUpdate() override { UpdateSafeArea(); }

    SafeAreaSide safeAreaSide = SafeAreaSide::Both;
    BannerSide bannerSide = BannerSide::None;
};

}  // namespace varnock::core
