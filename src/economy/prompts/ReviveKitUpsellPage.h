#pragma once

#include "core/ui/PanelView.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ObjectFlow;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::economy {

// Offers revive kits for a video before a hard level. The first ones are free.
class ReviveKitUpsellPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

    Ref<ui::Button> skipButton;

private:
    void RequestVideo();
    Routine Claim();

    Ref<ui::Text> rewardAmountText;
    Ref<core::RewardedButton> rewardedButton;
    Ref<ui::Button> claimButton;
    Ref<core::ObjectFlow> reviveKitFlow;
    RoutineHandle skipDelay;
};

}  // namespace varnock::economy
