#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "liveops/UpsellLock.h"

namespace varnock::core {
class RewardedButton;
}

// The small screens around the race.
namespace varnock::liveops {

// The race's entry on the main menu, with its countdown and the player's place.
class OperationMoneyChaseButton : public Component, public SceneInstance<OperationMoneyChaseButton> {
public:
    static void Create(ui::Parent column);
    // Of the menu's button, if there is one.
    static void Hide();

private:
    void OnFirstRun() override;
    void ShowRank();
    void OnClick();
    Routine CountDown();

    Ref<ui::Text> remainingTimeText;
    Ref<Object> rankBadge;
    Ref<ui::Text> rankText;
};

// Explains the race line by line, and lets the player join once the window is open.
class OperationMoneyChasePreparingInfoPanel : public core::Panel {
public:
    static void Build(Object& root);

    // `infoState` is true when the race page opens it.
    void Show(bool infoState, UpsellLock lock);

private:
    struct InfoLine {
        Ref<ui::Group> group;
        Ref<ui::Text> text;
    };

    void OnCreated() override;
    Routine Present();
    Routine DropLine(int index);
    Routine CountDown();
    Routine BeckonToStart();
    void OnStartClick();
    void Close();

    bool isInfo = false;
    UpsellLock upsellLock;
    std::vector<InfoLine> infoLines;
    Ref<ui::Group> timeInfo;
    Ref<ui::Text> timerTitleText;
    Ref<ui::Text> remainingTimeText;
    Ref<ui::Rect> footer;
    Ref<ui::Button> startButton;
    Ref<ui::Button> closeButton;
    Ref<ui::Button> skipButton;
    Ref<ui::Button> backgroundButton;
    Ref<ui::Shine> buttonUIShiny;
};

// Says that the race is over. Closing it ends the player's part in it.
class OperationMoneyChaseEndInfoPanel : public core::Panel {
public:
    static void Build(Object& root);
    // While it is showing, it only takes over a lock that it is given.
    void Show(UpsellLock lock = {});

private:
    void Close();

    UpsellLock upsellLock;
};

// After a lost league: race it again, or pass to the next for a video.
class OperationMoneyChaseFailPanel : public core::Panel {
public:
    static void Build(Object& root);
    // `page` owns the callbacks, and hides this panel when it goes.
    void Show(int playerOrder, Owner& page, std::function<void()> freePassCallback,
              std::function<void()> tryAgainCallback);
    void Hide() { View().Hide(); }

private:
    void Choose(const std::function<void()>& choice);

    Ref<ui::Text> playerOrderText;
    Ref<core::RewardedButton> freePassButton;
    Ref<ui::Button> tryAgainButton;
};

// The player's place with a star for each of the top three, while a race is on.
class OperationMoneyChaseRankInfoPanel : public Component {
public:
    static void Create(ui::Parent parent);

private:
    void OnFirstRun() override;
};

// A bubble with the prize of a place, which goes by itself.
class OperationMoneyChaseRewardInfoView : public core::Panel {
public:
    static void Build(Object& root);
    void Show(Vec2 screenPosition, int rank);

private:
    Ref<ui::Box> bubble;
    Ref<ui::Text> moneyAmountText;
    Ref<ui::Text> gemAmountText;
};

void TrackRaceEvent(const std::string& text);

}  // namespace varnock::liveops
