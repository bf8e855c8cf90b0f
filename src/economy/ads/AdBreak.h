#pragma once

#include "core/save/Stored.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/PanelView.h"
#include "core/ui/RewardedButton.h"

namespace varnock::economy {

// Announces an interstitial and pays a few coins for it. In one variant it goes ahead by itself after a moment; in the
// other it offers a video in the interstitial's place.
class AdBreak : public core::Panel {
public:
    static void Build(Object& root);

    // `showInterstitial` runs when the player accepts.
    void Show(std::function<void()> showInterstitial);

private:
    static constexpr core::Stored::Value<int> Occurrence{"AdBreak_Occurrence"};

    void OnCreated() override;
    void Accept();
    void OnInterstitialClosed();
    void WatchVideo();
    void ClaimReward(int coins);
    void Close();

    Ref<Object> container;
    Ref<Object> isPanel;
    Ref<Object> rvPanel;
    Ref<ui::Text> isRewardText;
    Ref<ui::Text> rvRewardText;
    Ref<ui::Box> countdownBar;
    Ref<ui::Button> isButtonWholeScreen;
    Ref<ui::Button> isButtonDeclineRV;
    Ref<core::RewardedButton> rvButton;
    Ref<core::ObjectFlow> goldFlow;

    std::function<void()> onAccepted;
};

}  // namespace varnock::economy
