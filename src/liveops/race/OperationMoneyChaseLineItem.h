#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "liveops/race/RaceRecords.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::liveops {

// One racer's lane: a name at its foot, and a car that stands as far up it as the racer has come.
class OperationMoneyChaseLineItem : public Component {
public:
    static constexpr auto CatchUpPlacement = "moneychase_catchup";

    // A lane that is `animated` starts empty and waits for StartSetupAnim.
    static OperationMoneyChaseLineItem& Create(ui::Parent lanes, const OperationMoneyChasePlayerData& racer,
                                               const OperationMoneyChaseLeagueConfig& league, float progression,
                                               bool animated);

    void SetName(const std::string& name) { playerNameText->SetText(name); }
    void SetAvatar(int id);
    // While the league is over, the badge waits for the car to cross the line.
    void SetRank(int place, bool isLeagueOver);
    void HideRankBadge() { playerRankPanel->GetObject().SetLocalScale(0); }

    // A second later: a ghost of the car beside the leader, and a video that takes the player there.
    void OfferCatchUp(float leadersProgress, bool farBehind, std::function<void()> onCatchUp);
    void HideCatchUpButton();

    void StartSetupAnim();
    void SetProgression(float to, float duration, bool hideOutline);
    void SetWinProgression(float duration, bool isFreePass, std::function<void()> onProgressionEnd = {});
    void Lose(float duration);
    void FlashLights();

    ui::Rect& PlayerCar() const { return *playerCar; }

private:
    void Build(const OperationMoneyChasePlayerData& racer, const OperationMoneyChaseLeagueConfig& league);
    void StartIdleMotion(Object& body);
    Tween DriveTo(float to, float duration);
    void PlaceCar(float fraction);

    bool isReal = false;
    bool isAnimated = false;
    int rank = 0;
    float progress = 0;
    Ref<ui::Box> background;
    Ref<ui::Rect> playerIconArea;
    Ref<ui::Image> playerIcon;
    Ref<ui::Text> playerNameText;
    Ref<ui::Rect> playerCar;
    Ref<ui::Image> lights;
    Ref<ui::Image> carOutline;
    Ref<ui::Particles> winEffect;
    Ref<ui::Button> playerRankPanel;
    Ref<ui::Box> rankDisc;
    Ref<ui::Text> playerRankText;
    Ref<core::RewardedButton> catchUpButton;
};

}  // namespace varnock::liveops
