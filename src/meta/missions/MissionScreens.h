#pragma once

#include "meta/missions/InfiniteMissions_Manager.h"
#include "meta/widgets/RewardPopup.h"

namespace varnock::core {
class ObjectFlow;
}

namespace varnock::meta {

class ProgressChest;

// The main menu's entry, with the time to the next draw.
class UI_InfiniteMissions_Button : public Component, public SceneInstance<UI_InfiniteMissions_Button> {
public:
    static void Create(ui::Parent parent);

    Ref<ui::Text> timerText;
    Ref<Object> claimNotification;
};

// One row of the board. It shows its mission as it was when the row was made.
class UI_InfiniteMissions_Mission : public Component {
public:
    static UI_InfiniteMissions_Mission& Create(ui::Parent parent, MissionRef mission);

    const MissionRef& Mission() const { return mission; }
    void SetClaimable(bool claimable);
    void Claim() { InfiniteMissions_Manager::Instance().OnMissionRewardClaimed(mission); }
    void OnRVSkipClaimed() { InfiniteMissions_Manager::Instance().OnMissionSkipped(mission); }
    void PlayIntroAnimation();
    void PlayOutroAnimation();

    Ref<ui::Button> claimButton;

private:
    void BuildReward(ui::Parent parent);

    MissionRef mission;
    Ref<ui::Rect> card;
    Ref<Object> claimedIcon;
};

// The missions' screen: the tier's bar above the rows.
class UI_InfiniteMissions_Panel : public Component {
public:
    // Makes a canvas of its own, with the screen switched off on it.
    static void Build(Object& root);

    void Show();
    void Close();
    bool IsOpen() const { return isOpen; }
    // While a claim plays out, nothing else can be claimed and the screen cannot be left.
    void SetBusy(bool busy);

    void SetMissions(const std::vector<MissionRef>& missions);
    Ref<UI_InfiniteMissions_Mission> GetMissionUI(const MissionRef& mission) const;
    void ShowClaimed(const MissionRef& mission);
    // Shows a reward that has been paid on its way to the currency bar.
    void Fly(core::CurrencyType currency, int amount, ui::Parent from);

    void SetTierProgress(int amountForMidTierReward, int amountForNextTierReward, int currentProgress, Color color);
    void FillProgress(int currentProgress);
    void ShowChestReward(InfiniteMissionsChestType type, RewardPopup::Prize prize, std::function<void()> claim,
                         std::function<void()> onClosed);
    // `onReplaced` redraws the bar while it is out of sight.
    void ReplaceTierProgress(std::function<void()> onReplaced);

    // Seen in a level too.
    void ShowMissionCompletedPopup(const std::string& text);

    Ref<ui::Text> timerText;

private:
    void BuildCompletedPopup(Object& canvas);

    Ref<ui::Group> screen;
    Ref<ui::Button> closeButton;
    Ref<ui::ScrollView> missionsScrollRect;
    std::vector<Ref<UI_InfiniteMissions_Mission>> missionsUIs;
    Ref<ui::Rect> progressGrid;
    std::vector<Ref<ui::Box>> progressSlots;  // their fills
    Ref<ProgressChest> smallChest;
    Ref<ProgressChest> bigChest;
    Ref<RewardPopup> chestRewardPanel;
    Ref<core::ObjectFlow> goldFlow;
    Ref<core::ObjectFlow> diamondFlow;
    Ref<ui::Group> missionCompletedPopup;
    Ref<ui::Text> missionCompletedPopupText;
    bool isOpen = false;
    bool isBusy = false;
};

}  // namespace varnock::meta
