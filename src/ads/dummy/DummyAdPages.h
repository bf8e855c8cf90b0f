#pragma once

#include "ads/AdTypes.h"
#include "engine/ui/Ui.h"

// What stands on the screen in place of an ad. It outlives scenes, covers every game screen and works while paused.
namespace varnock::ads {

// A canvas above the game's own; a higher rank is drawn over a lower one.
enum class AdLayer { Banner, Page, Prompts };
void MakeAdCanvas(Object& root, AdLayer layer);
// What a notch or a rounded corner hides, in canvas units.
ui::Margins UnsafeMargins(const ui::Area& safePixels = ui::Canvases::Instance().SafeArea());

// "DummyRewardedAd" or "DummyInterstitialAd". Each of its buttons raises one of the two events and removes the page.
class DummyAdPage : public Component {
public:
    static DummyAdPage& Open(AdType type, const IAdInfo& ad);

    Signal<const std::optional<IAdReward>&> closed;
    Signal<> failedToShow;

private:
    void Build(bool rewarded);
    void GrantReward();
    void Close(const std::optional<IAdReward>& reward);

    IAdInfo adInfo;
    Ref<ui::TextInput> rewardNameField;
    Ref<ui::TextInput> amountField;
};

class DummyBannerAd : public Component {
public:
    static DummyBannerAd& Create();

    void SetBannerStyle(const BannerStyle& style);
    AdRect GetBannerRect() const;

    Signal<> bannerClicked;

private:
    void Build();
    void OnLateUpdate() override;
    void Place();

    BannerStyle currentBannerStyle;
    ui::Area placedFor;
    Ref<ui::Box> background;
    Ref<ui::Button> banner;
};

}  // namespace varnock::ads
