#pragma once

#include "engine/ui/Ui.h"
#include "liveops/chains/ChainRewardsSystem.h"

namespace varnock::liveops {

// The card of one step, with the button for its cost. It takes no touches until it is unlocked.
class ChainRewardItem : public Component {
public:
    enum class Shape { Wide, Tall };
    static ChainRewardItem& Create(ui::Parent parent, ChainRewardsSystem& chain, int step, Shape shape);

    const ChainReward& Reward() const { return reward; }
    ui::Rect& GetRect() const { return canvasGroup->GetRect(); }
    void Unlock();

    // When the step has been paid and its tick has played.
    Signal<> rewardClaimEvent;

private:
    void Build(Shape shape);
    void BuildButton(ui::Parent place);
    std::string IconSprite() const;
    std::string AmountText() const;
    Routine BlinkFrame();
    void Claim();
    Routine Confirm();

    Ref<ChainRewardsSystem> chain;
    ChainReward reward;
    Ref<ui::Group> canvasGroup;
    Ref<Object> selectedFrame;
    Ref<Object> lockImage;
    Ref<ui::Group> buttonArea;
    Ref<ui::Group> confirmationIcon;
    Ref<ui::Particles> successParticles;
};

}  // namespace varnock::liveops
