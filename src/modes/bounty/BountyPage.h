#pragma once

#include "core/ui/PanelView.h"
#include "modes/bounty/BountyViews.h"

#include <deque>

namespace varnock::core {
class RewardedButton;
}

namespace varnock::modes {

// The Bounty tab. It outlives the menu, so that it can show a bounty's win when the player comes back from its level.
class BountyPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

    std::vector<Ref<BountyItem>> BountyItems;  // in the order of the board, not of the page

private:
    void OnCreated() override;
    BountyItem& AddCard(const core::BountyData& bounty);
    void Reorder();
    void RefreshTimer();
    Routine RunTimer();

    void Play(core::BountyData bounty);
    Routine Claim(Ref<BountyItem> card);
    void OnVideoWatched();
    void OnBountyGenerated(const core::BountyData& bounty);
    void OnBountyCompleted(const core::BountyData& bounty, std::optional<int> gems);
    Routine ShowWins();

    Ref<ui::Rect> bountyListParent;
    Ref<Object> emptyHint;
    std::vector<Ref<Object>> emptySlots;
    Ref<ui::Text> timer;
    Ref<core::RewardedButton> bountyGenerateButton;
    Ref<BountyRewardProgress> bountyRewardProgress;
    Ref<core::ObjectFlow> moneyFlow;
    RoutineHandle timerRoutine;
    std::deque<std::optional<int>> winsToShow;  // the gems that each has paid
};

}  // namespace varnock::modes
