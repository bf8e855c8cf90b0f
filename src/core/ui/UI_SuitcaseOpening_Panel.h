#pragma once

#include "core/ui/ObjectFlow.h"
#include "core/ui/RewardedButton.h"
#include "core/ui/Tweener.h"

namespace varnock::core {

// Pays a reward of coins and gems out of a suitcase. It is no registered screen: each feature makes its own, in a
// parent that fills the screen and lasts until the icons have landed.
class UI_SuitcaseOpening_Panel : public Component {
public:
    static UI_SuitcaseOpening_Panel& Create(ui::Parent parent);

    // The callback runs once, just after the pop-up has closed.
    void Show(int coinReward, int gemsReward, std::string rvPlacement, bool canMultiply,
              std::function<void()> callback = {});
    // Only the first claim after a Show pays.
    void Claim(bool multiplied);
    // Closes without paying.
    void Hide();

    // Just before the coins and gems are added, in the same write: the moment to strike off whatever was owed.
    Signal<> onPaying;

private:
    // One of the two currencies.
    struct Reward {
        CurrencyType type;
        int amount = 0;
        Ref<Object> line;
        Ref<ui::Text> text;
        Ref<ObjectFlow> flow;
    };

    void BuildContent(ui::Rect& content);
    Routine Open(bool canMultiply);
    void ClaimWithVideo();
    void PlayAll(bool entering);

    Ref<Object> rewardsGroup;
    Ref<ui::Image> animatedSuitcase;
    Ref<ui::Particles> confetti;
    Ref<ui::Button> claimButton;
    Ref<RewardedButton> rvClaimButton;
    std::vector<Ref<BaseTweener>> entryAnimations;
    std::vector<Ref<BaseTweener>> exitAnimations;

    std::array<Reward, 2> rewards{{{CurrencyType::Gold}, {CurrencyType::Diamond}}};
    std::function<void()> onClosed;
    RoutineHandle opening;
    bool isOpen = false;
};

}  // namespace varnock::core
