#pragma once

#include "core/ui/PanelView.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Ui.h"

namespace varnock::core {
class ActivePerkItemView;
class RewardedButton;
}  // namespace varnock::core

namespace varnock::modes {

// One perk on offer: free at first, and for a video once another has been taken.
class PerkSelectionUIItem : public ui::Widget<PerkSelectionUIItem> {
public:
    static PerkSelectionUIItem& Create(ui::Parent parent);

    void Init(const std::string& perkKey);
    // Both do nothing once it is taken.
    void SetClaimed();
    void SellWithRV();

    Signal<const std::string&> onClaim;

private:
    void OnCreated() override;

    Ref<ui::Image> perkIcon;
    Ref<ui::Text> infoText;
    Ref<ui::Text> descriptionText;
    Ref<ui::Button> claimButton;
    Ref<core::RewardedButton> rvButton;
    Ref<Object> checkObject;
    std::string key;
    bool claimed = false;
};

// The choice of perks between two waves.
class PerkSelectionPage : public core::Panel {
public:
    static void Build(Object& root);

    void Show();
    void Hide();

private:
    void OnCreated() override;
    void OnClaim(const std::string& key);
    void ClaimAll();
    void AddActivePerkIcon(const std::string& key);

    std::vector<Ref<PerkSelectionUIItem>> perkUiItems;
    Ref<ui::Rect> activePerkListParent;
    std::vector<Ref<core::ActivePerkItemView>> activePerkItems;
    Ref<Object> tournamentPointsObject;
    Ref<ui::Text> tournamentPointsText;
    Ref<core::RewardedButton> rvGetAllPerks;
    Ref<ui::Button> continueButton;
    RoutineHandle continueDelay;
};

}  // namespace varnock::modes
