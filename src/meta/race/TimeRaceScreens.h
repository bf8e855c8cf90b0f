#pragma once

#include "engine/Runtime.h"
#include "engine/ui/Ui.h"
#include "meta/race/TimeRace.h"

namespace varnock::core {
class GridPaddingTweener;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::meta {

inline constexpr auto headshotCoinSprite = "meta/headshot_coin";

// What one rank wins.
class UI_TimeRace_RewardPopup : public Component {
public:
    static UI_TimeRace_RewardPopup& Create(ui::Parent parent);

    void Show(TimeRacePrize prize, int rank);
    void Hide() { GetObject().SetActive(false); }

private:
    Ref<ui::Text> headerRewardText;
    Ref<ui::Image> chest;
    Ref<ui::Text> coinsRewardText;
    Ref<ui::Text> diamondsRewardText;
};

// The race's screen. It explains itself once, and from then on shows the view of the race's state.
class UI_TimeRacePanel : public Component {
public:
    static UI_TimeRacePanel& Create(ui::Parent parent);

    void ShowPanel(bool show);
    // Draws the race as it is now, if the screen is shown.
    void Refresh();
    // Returns the text that it shows: hours, which may be more than 24, minutes and seconds.
    std::string UpdateTimer(int seconds);
    // An amount of 0 withdraws the offer.
    void ShowMoreCoinsRV(int amount, std::string placement, std::function<void()> onPressed);

    Signal<> OnRewardClaimClick;

private:
    void BuildPrizes(ui::Parent parent);
    void BuildTutorial(ui::Parent parent);
    void BuildWaiting(ui::Parent parent);
    void BuildLive(ui::Parent parent);
    void BuildEnd(ui::Parent parent);
    void SetWaitingPlayers();
    void UpdatePlayerProgress();
    void ShowResult();

    Ref<Object> tutorialPanel;
    Ref<Object> waitingPanel;
    Ref<Object> livePanel;
    Ref<Object> endPanel;
    Ref<Object> overview;  // the countdown and the prizes
    Ref<ui::Text> timerLabel;
    Ref<ui::Text> timerText;
    Ref<ui::Rect> waitingLocalPlayer;
    Ref<ui::Rect> waitingPlayersGrid;
    Ref<core::GridPaddingTweener> waitingPlayersTweener;
    Ref<ui::Rect> rows;
    Ref<core::RewardedButton> rvMoreCoins;
    Ref<ui::Rect> result;
    Ref<ui::Button> claimButton;
    Ref<UI_TimeRace_RewardPopup> rewardPopup;
};

// The main menu's entry.
class UI_TimeRaceButton : public Component, public SceneInstance<UI_TimeRaceButton> {
public:
    static void Create(ui::Parent parent);

    void Init(TimeRaceState state);
    void SetTimer(std::string_view text) { timerText->SetText(text); }

    Ref<Object> notification;
    Ref<Object> pointer;

private:
    Ref<ui::Text> timerText;
    Ref<Object> waitingMarker;
    Ref<Object> liveMarker;
};

// Slides in from the side of a level with the player's count.
class UI_TimeRaceToastNotification : public Component, public SceneInstance<UI_TimeRaceToastNotification> {
public:
    static void Create(ui::Parent canvas);

    void Show(int count);

private:
    Ref<ui::Text> text;
    Tween slide;
};

}  // namespace varnock::meta
