#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "meta/chestroom/ChestRoomBase.h"

namespace varnock::meta {

class UIRewardVideoButton;

// A key that is gold when owned, and a shadow when not.
class UIChestRoomKey : public ChestRoomKeyBase {
public:
    // Adds the three icons of a counter to a row.
    static std::vector<Ref<ChestRoomKeyBase>> CreateCounter(ui::Parent row, float size);

    void SetOwned(bool on) override;

private:
    Ref<Object> owned;
    Ref<Object> notOwned;
};

// The flag that says by how much a prize is multiplied. It hides itself at 1.
struct MultiplierLabel {
    static MultiplierLabel Create(ui::Parent parent);
    void Show(float multiplier, Color color) const;

    Ref<ui::Box> background;
    Ref<ui::Text> text;
};

class UIRoomChest : public RoomChestBase {
public:
    static void Build(Object& root);

    void SetReward(const ChestRewardData& reward) override;
    Routine SetVisible(bool visible) override;
    void SetInteractable(bool interactable) override { button->interactable = interactable && !IsOpened(); }
    void ShowAmount(int amount) override;
    void HideAmount() override { amountText->SetText(""); }
    bool Open() override;
    void SetRewardMultiplier(float multiplier, Color color);

private:
    Routine OpenChest() override;

    Ref<ui::Group> canvasGroup;
    Ref<ui::Button> button;
    Ref<ui::Image> chestIcon;
    Ref<Object> rewardBlock;
    Ref<ui::Image> rewardIcon;
    Ref<ui::Text> amountText;
    Ref<ui::Particles> openEffect;
    MultiplierLabel rewardMultiplier;
};

// The room as a screen: the best prize above nine chests, and below them the keys or the offer of more.
class UIChestRoom : public ChestRoomBase {
public:
    using ChestRoomBase::ChestRoomBase;
    static UIChestRoom& Create(ui::Parent parent, sdk::IntScriptableData playerKeys);

    void Initialize(ChestRoomSettings newSettings, std::vector<ChestRewardData> rewards) override;
    void SetBestPrizeAmount(std::optional<int> amount) override;
    void SetBestPrizeBottomLabel(std::string_view label) { bestPrizeBottomLabel->SetText(label); }

private:
    void BuildBestPrize(ui::Parent parent);
    void BuildFooter(ui::Parent parent);
    void BuildFullScreenPrize();

    void OnEnabled() override;
    void OnRoomChestClicked(RoomChestBase& chest) override;
    void OnNoMoreKeys() override;
    void SetBestPrize(const ChestRewardData& reward) override;
    void SetMoreKeysPlacement(std::string placement) override;
    void RefreshRewardMultiplier() override;

    Ref<UIRewardVideoButton> moreKeysButton;
    Ref<Object> bestPrizeContent;
    Ref<ui::Image> bestPrizeIcon;
    Ref<ui::Text> bestPrizeAmount;
    Ref<Object> freeWeaponTag;
    Ref<ui::Text> bestPrizeBottomLabel;
    MultiplierLabel bestPrizeRewardMultiplier;
    Ref<Object> bestPrizeFullScreenPanel;
    Ref<ui::Image> bestPrizeFullScreenIcon;
};

// The screen that holds the room, and goes when the player leaves it.
class ChestRoomPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

    Ref<UIChestRoom> chestRoom;

private:
    Routine OpenRoom();

    RoutineHandle opening;
};

}  // namespace varnock::meta
