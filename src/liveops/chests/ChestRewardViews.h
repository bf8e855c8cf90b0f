#pragma once

#include "engine/ui/Ui.h"
#include "liveops/chests/ChestSystem.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::liveops {

// Offers, once, to double an entry for a video. The offer is used up whether or not the video pays.
class DoubleRewardView : public Component {
public:
    static DoubleRewardView& Create(ui::Parent parent);
    void Init(std::function<void()> onDoubled);

private:
    void SetOffered(bool on);

    Ref<core::RewardedButton> doubleButton;
};

// One entry of a chest as a card. It is the resource "RewardItems/<kind>RewardItem", for each kind of entry.
class ChestRewardView : public Component {
public:
    static void RegisterResources();
    static Ref<ChestRewardView> Create(ui::Parent parent, const IChestRewardData& entry, bool canDouble);

    // Drops onto the screen with a bounce.
    void Reveal();

private:
    static void Build(Object& root);

    void Show(const CurrencyRewardData& entry);
    void Show(const WeaponRewardData& entry);
    void Show(const CardRewardData& entry);
    void Show(const AgentCardRewardData& entry);
    void Show(const ConsumableRewardData& entry);
    void ShowEntry();
    void Double();

    IChestRewardData data;
    Ref<ui::Box> background;
    Ref<ui::Image> icon;
    Ref<ui::Text> nameText;
    Ref<ui::Text> amountText;
    Ref<ui::Box> progressFill;
    Ref<ui::Text> infoText;
    Ref<ui::Shine> shine;
    Ref<ui::Image> upgradeIcon;
    Ref<DoubleRewardView> doubleRewardView;
};

}  // namespace varnock::liveops
