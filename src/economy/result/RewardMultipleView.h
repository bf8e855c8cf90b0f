/*
 * Declares a set of reward totals and the view that offers to multiply them. The view keeps the
 * plain totals from Show and derives the multiplied ones from the chosen cell when they are
 * needed. Its user learns of a paid claim through the callback, and can ask whether a video is
 * still awaited.
 */
#pragma once

#include "core/ui/PanelView.h"
#include "economy/result/MultiplierNeedle.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::economy {

struct RewardTotals {
    int coins = 0;
    int gems = 0;
    int buildPoints = 0;

    RewardTotals Times(int factor) const;
};

// A needle that swings over a row of multipliers. The player stops it, and a video then multiplies the totals.
class RewardMultipleView : public core::Panel {
public:
    using Callback = std::function<void(RewardTotals multiplied)>;

    static RewardMultipleView& Create(ui::Parent parent, std::string_view name, MultiplierScale scale);
    // The parameter is already moved from when needle is built, so the speed is read from the
    // member. That needs scale to stay declared before needle.
    explicit RewardMultipleView(MultiplierScale scale) : scale(std::move(scale)), needle(this->scale.speed) {}

    void Show(RewardTotals totals, Callback onPaid);
    void Hide();
    // From the claim until the video has ended.
    bool WaitingForAds() const { return waitingForAds; }

private:
    struct Cell {
        Ref<ui::Text> label;
        Color color;
    };

    void BuildScale(ui::Parent parent);
    void OnUpdate() override;
    void FollowNeedle();
    void Emphasise(float chosenScale, float otherScale, float seconds);
    RewardTotals Result() const { return base.Times(scale.MultiplierAt(targetIndex)); }

    Routine Claim();
    void OnPaid(RewardTotals result);

    MultiplierScale scale;
    MultiplierNeedle needle;
    std::vector<Cell> cells;
    Ref<ui::Rect> pointer;
    Ref<ui::Image> aimImage;
    Ref<core::RewardedButton> claimButton;
    Ref<ui::Text> spinResultText;

    RewardTotals base;
    Callback callback;
    // Matches no cell, so that the first FollowNeedle counts as a change and fills the claim
    // label.
    int targetIndex = -1;
    bool waitingForAds = false;
};

}  // namespace varnock::economy
