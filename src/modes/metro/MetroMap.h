#pragma once

#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class GridPaddingTweener;
}

namespace varnock::modes {

// A line's number on a disc of its colour.
struct LineBadge {
    ui::Box& disc;
    ui::Text& number;

    void ShowCurrentLine() const;
};
LineBadge AddLineBadge(ui::Parent parent, float size);

// The two strips of the metro page: every stop of every line, and the reward at the end of each line.
class MetroMap : public ui::Widget<MetroMap> {
public:
    using Callback = std::function<void()>;

    static MetroMap& Create(ui::Parent parent);

    // Both rebuild their strip, scrolled to where the player is.
    void InitLevels();
    void InitLineRewards(int rewardsClaimedAmount, bool openLastPresent = false);

    // Between two stops, counted through all lines; going to 0 is a restart.
    void AnimateProgress(int from, int to, Callback onAnimationStart, Callback onAnimationEnd);
    void AnimateLineRewards(int from, int to, Callback onAnimationEnd);

    Ref<ui::Text> suitcaseText;  // the levels cleared

private:
    Routine RunProgress(int from, int to, Callback onAnimationStart, Callback onAnimationEnd);

    Ref<ui::Box> lineBox;
    Ref<ui::Text> lineNumber;
    Ref<core::GridPaddingTweener> stops;
    Ref<core::GridPaddingTweener> lineRewards;
    Ref<ui::Box> restartFlash;
};

}  // namespace varnock::modes
