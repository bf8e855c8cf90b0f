#pragma once

#include "engine/ui/Ui.h"
#include "meta/streak/RewardStreak.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::meta {

// The streak's offer at the foot of the result screen. It waits below the screen's edge until it is shown.
class UIRewardStreakPanel : public Component {
public:
    // `onClaim` gets the coins that the mission now pays in all.
    static UIRewardStreakPanel& Create(ui::Parent screen, RewardStreakConfig config, std::function<void(int)> onClaim);

    // Ends when the player has chosen, or at once at a level at which the streak is not offered.
    Routine ShowAndWaitForClaim(int amount);

private:
    struct UIRewardStreakItem {
        Ref<ui::Text> multiplierText;
        Ref<Object> completed;
        Ref<Object> current;
    };

    void BuildLadder(ui::Parent card);
    void OnEnabled() override;
    void OnDisabled() override;

    // The rung, the amounts and the video's readiness, as they are now.
    void Refresh();
    void RefreshLadder();
    void RefreshAmounts();
    // Sends the panel below the edge, with its buttons off.
    void Hide();
    void ShowMultiplied(std::string_view amount);
    // The highest rung stays as this show has shown it, even once a loss hides it again for the next show.
    bool IsHidden(int rung) const { return rung == streak.Highest() && !isTopShown; }
    Routine RevealHighest();
    Tween MoveGauge(float seconds);
    void OnKeepClicked();
    void Claim(bool keeps);

    RewardStreak streak;
    std::function<void(int)> onClaim;
    Ref<ui::Group> card;
    std::vector<UIRewardStreakItem> items;
    Ref<ui::Rect> progressionGauge;
    Ref<ui::Text> additionalRewardText;
    Ref<core::RewardedButton> rvButton;
    Ref<ui::Button> dismissButton;
    float gaugeValue = 0;  // in rungs
    double openedAt = 0;
    bool awaitsClaim = false;
    bool gaugeMoves = false;  // after this show's claim
    bool isTopShown = false;  // on this show
};

}  // namespace varnock::meta
