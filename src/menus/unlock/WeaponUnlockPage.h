#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
class PurchaseButton;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::render {
class Picture;
}

namespace varnock::combat {
struct UnlockRewardStep;
}

namespace varnock::menus {

// After a won level, fills the silhouette of the next reward of the unlock track, and offers the reward once it is
// full. It copies the progress at its first run, so it has to be in the scene before the level is won.
class WeaponUnlockPage : public core::Panel {
public:
    static void Build(Object& root);

    // The index is WeaponSystem::UnlockStepIndex as it was before the win.
    void Show(int stepIndex);
    void Hide();

    int stepValue = 0;  // percent
    Ref<ui::Button> skipItButton;

private:
    // What is being unlocked, and the way in which it can be had at once.
    struct Reward {
        enum class Payment { Video, Coins, Gems, None };

        std::string name;
        std::string icon;
        render::Picture* picture = nullptr;  // in place of the icon: a skin drawn from its art
        std::string announcementKey;
        int weaponIndex = -1;
        Payment payment = Payment::Video;
        int price = 0;
        // A skin of the unlock track, and the weapon's or agent's name that it belongs to.
        std::string skinName;
        std::string modelName;
    };

    static Reward RewardOf(int stepIndex);
    static Reward WeaponReward(int weaponIndex);
    static Reward SkinReward(const combat::UnlockRewardStep& step);

    void BuildStage(ui::Parent content);
    void BuildButtons(ui::Parent content);
    void OnFirstRun() override;

    Routine Present();
    Routine Fill(int fromPercent, int toPercent);
    void ShowFill(float percent);
    void Reveal();
    void HideOffer();

    void ShowRewardedMoneyButton();
    void OnRewardClick();
    void OnUnlockWithRV();
    void BuyWeapon(bool boughtWithRv);
    void BuySkin();
    Routine ShowEquipButton();
    void Equip();

    Ref<ui::Text> unlockInfoText;
    Ref<ui::Text> rewardName;
    Ref<ui::Image> rewardIcon;
    Ref<ui::Image> shadowIcon;
    Ref<ui::Shine> weaponShiny;
    Ref<Object> light;
    Ref<ui::Particles> confetti;
    Ref<Object> meter;
    Ref<ui::Box> meterFill;
    Ref<ui::Text> unlockPercentText;
    Ref<core::RewardedButton> unlockWithRVButton;
    Ref<core::PurchaseButton> buyButton;
    Ref<core::PurchaseButton> unlockWithGemButton;
    Ref<ui::Button> equipButton;
    Ref<ui::Button> continueButton;
    Ref<core::RewardedButton> rewardedButton;
    Ref<core::ObjectFlow> moneyFlow;

    Reward reward;
    RoutineHandle progressionSequence;
    int rewardValue = 0;  // the coins on offer for a video
};

}  // namespace varnock::menus
