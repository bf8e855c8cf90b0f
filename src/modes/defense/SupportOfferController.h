#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class RewardedButton;
}

namespace varnock::modes {

// During a wave, offers an air strike or a heal for a video. Any change of the player's health ends the offers, and a
// strike that is under way, until the next wave.
class SupportOfferController : public Component {
public:
    enum class OfferType { Bomb, Health };

private:
    void OnCreated() override;
    void Withdraw();
    Routine MakeOffers();
    void OnOfferTaken(OfferType type);
    Routine AirStrike();
};

// The offer, which slides in at the left edge.
class SupportOfferView : public core::Panel {
public:
    static void Build(Object& root);

    // The callback belongs to `owner`, so that a video still pays when the offer has run out behind it.
    void Show(SupportOfferController::OfferType type, Owner& owner, std::function<void()> callback);
    void Hide();

private:
    Ref<ui::Rect> panel;
    Ref<ui::Text> infoText;
    Ref<ui::Image> icon;
    Ref<ui::Box> timeBar;
    Ref<core::RewardedButton> rewardedButton;
};

}  // namespace varnock::modes
