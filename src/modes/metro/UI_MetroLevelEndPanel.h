#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::modes {

class Overlay;

// Ends a metro level: closes the doors on a win, and after a death offers two revives or the end of the ride.
// It outlives the level, so that the doors stay shut until the loading panel has taken over.
class UI_MetroLevelEndPanel : public Component {
public:
    static constexpr int reviveWithBoostCost = 100;  // gems

    static UI_MetroLevelEndPanel& Instance();

    // The game must be paused.
    void ShowLevelFailed();
    Routine ShowLevelComplete();

private:
    static void Build(Object& root);
    void BuildMainPanel();
    void BuildConfirmation();
    void BuildDoors();
    void OnCreated() override;
    void GiveUp();
    void ReviveWithBoost();
    void Revive(int option);
    void Close(int option);
    void Hide();

    Ref<Overlay> mainPanel;
    Ref<ui::Text> stakeText;
    Ref<core::RewardedButton> reviveButton;
    Ref<ui::Button> boostButton;
    Ref<ui::Button> cannotAffordButton;
    Ref<Overlay> confirmationPanel;
    Ref<Overlay> doorsAnimation;
    std::array<Ref<ui::Rect>, 2> doors;  // left, right
    Ref<Object> levelCompleteSign;
};

}  // namespace varnock::modes
