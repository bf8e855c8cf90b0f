#pragma once

#include "combat/flow/UnsettledWin.h"
#include "core/ui/PanelView.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::economy {
class MainRewardItem;
}

namespace varnock::modes {

// Ends a stage, won or lost: pays for it, shows how far the player came, and leads back to the menu. It runs on real
// time, since a lost level stands still.
class BaseDefenseResultPanel : public core::Panel {
public:
    static void Build(Object& root);
    // The most coins and gems that the result of a won stage of that pay can add: at full accuracy.
    static std::pair<int, int> MostOwed(const combat::StagePayParts& stage);
    // Sends the resource event with which the result reports a won stage's coins, for coins settled without it.
    static void ReportOwed(int coins, const combat::StagePayParts& stage);

    void Show(bool completed);
    void Hide();
    // At a won stage's end, in the claim that stores the win: what the stage pays waits in the store until Show pays
    // it, and a game that dies before then is paid at the next launch.
    void RecordUnpaid();

private:
    void BuildProgress(ui::Parent parent);
    void BuildRewardLines(ui::Parent parent);
    void OnCreated() override;
    // The coins and gems that the result adds, kills and headshots having been paid as they happened.
    std::pair<int, int> Owed();
    void Pay();
    Routine Present();
    void ShowProgress();
    Routine RevealStageReward();
    Routine CountLines();
    void CountTotal(int from, int to, float seconds);
    void OfferMultiplier();
    void Multiply();

    Ref<ui::Text> title;
    Ref<ui::Text> mapNumber;
    Ref<ui::Text> stageNumber;  // the wave that was reached
    Ref<ui::Text> successRate;
    Ref<Object> personalBestText;
    Ref<ui::Box> stageProgressBar;
    Ref<ui::Text> stageProgressBarText;
    Ref<ui::Shine> stageProgressBarShiny;
    Ref<Object> chestIcon;
    Ref<ui::Shine> chestShiny;
    std::vector<Ref<economy::MainRewardItem>> mainRewardItems;
    Ref<ui::Text> totalRewardText;
    Ref<core::ObjectFlow> moneyFlow;
    Ref<core::RewardedButton> multiplierButton;
    Ref<ui::Button> continueButton;
    int totalReward = 0;
    int moneyToAdd = 0;  // the part of the total that was not paid during the level
    bool isCompleted = false;
};

}  // namespace varnock::modes
