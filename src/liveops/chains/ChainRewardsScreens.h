#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"
#include "liveops/UpsellLock.h"

#include <deque>

namespace varnock::meta {
class UISubscriptionScreen;
}

namespace varnock::liveops {

class ChainRewardItem;
class ChainRewardsSystem;

// The next steps of a chain: three cards in a column, or six along a path that turns back in the second row.
// It is the screen "ChainRewards3StepPage" or "ChainRewards6StepPage".
class ChainRewardsPage : public core::Panel {
public:
    static void Build(Object& root, ChainRewardsSystem& chain);
    static void Open(ChainRewardsSystem& chain, UpsellLock lock = {});

private:
    void BuildArrows();
    void Show(UpsellLock lock);
    bool IsGrid() const;
    Vec2 SlotPosition(int rank) const;
    void AddCard(int step, int rank);
    void ScaleArrows(float scale) const;
    void ShowGoldenTime();
    Routine CountDown();
    Routine MoveUp();

    Ref<ChainRewardsSystem> chain;
    UpsellLock upsellLock;
    std::deque<Ref<ChainRewardItem>> rewardList;  // the next step first
    std::vector<Ref<Object>> arrows;
    Ref<ui::Rect> board;
    Ref<ui::Text> remainingTimeText;
    Ref<ui::Text> remainingGoldenWeaponTimeText;
};

// Follows the 3-step chain's window, and offers the VIP subscription.
class ChainRewards3StepEndPage : public core::Panel {
public:
    static void Build(Object& root);
    void Show(UpsellLock lock);

private:
    void OnCreated() override;

    UpsellLock upsellLock;
    Ref<meta::UISubscriptionScreen> vipBuyScreen;
};

// A chain's entry on the main menu, with its countdown.
class ChainRewardsButton : public Component {
public:
    static void Create(ui::Parent column, ChainRewardsSystem& chain);

private:
    void OnFirstRun() override { Start(CountDown()); }
    Routine CountDown();

    Ref<ChainRewardsSystem> chain;
    Ref<ui::Text> remainingTimeText;
};

}  // namespace varnock::liveops
