#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Shared.h"
#include "engine/ui/Ui.h"

namespace varnock::combat {

// A health bar over a target, shown while that is hurt but alive. What was just lost flashes behind the front bar
// before it goes.
class TargetHealthBarView : public core::Panel {
public:
    // Makes a child that hangs at the parent's origin.
    static TargetHealthBarView& Build(Object& parent, SharedRef<int> health);

private:
    void OnFirstRun() override;
    void OnHealthChanged(int value);

    SharedRef<int> health;
    int baseHealth = 0;
    Ref<ui::Box> frontScrollbar;
    Ref<ui::Box> backScrollbar;
};

// A bar of the damage dealt towards a goal, with a small celebration once it is full.
class DamageTargetView : public Component {
public:
    static DamageTargetView& Build(ui::Parent parent, SharedRef<int> totalDamageCount, int target);

    float fillDurationPerUnit = 0.1f;  // seconds for each tenth of the bar
    float fillDelay = 0.5f;

private:
    void OnFirstRun() override;
    void OnTotalDamageChanged(int value);
    Routine Celebrate();

    SharedRef<int> totalDamageCount;
    int target = 1;
    Ref<ui::Box> scrollbar;
    Ref<ui::Shine> scrollbarShiny;
    Ref<Object> completedText;
};

}  // namespace varnock::combat
